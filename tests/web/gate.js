// The gallery's gate as a grown-up passes it: reads the number written in words and types it in
// digits (puppeteer's keyboard, real key events), then waits for the photographs to be listed.
'use strict';

const ONES = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
  'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
const TENS = { twenty: 20, thirty: 30, forty: 40, fifty: 50, sixty: 60, seventy: 70, eighty: 80, ninety: 90 };

// "four hundred and seventy-two" -> 472; NaN for anything that is not such a number.
function numberFromWords(text) {
  let total = 0, part = 0;
  for (const word of text.trim().toLowerCase().split(/[\s-]+/)) {
    if (word === 'and') continue;
    if (word === 'hundred') part *= 100;
    else if (ONES.includes(word)) part += ONES.indexOf(word);
    else if (word in TENS) part += TENS[word];
    else return NaN;
  }
  total += part;
  return total;
}

// The number the gate shows now, once it shows one.
async function gateNumber(page) {
  await page.waitForFunction(() => /^[a-z -]+$/.test(document.getElementById('words').textContent), { polling: 50 });
  const n = numberFromWords(await page.$eval('#words', (e) => e.textContent));
  if (!(n >= 100 && n <= 999)) throw new Error(`the gate shows no number from 100 to 999: ${n}`);
  return n;
}

async function answerGate(page, digits) {
  await page.click('#answer', { clickCount: 3 });
  await page.type('#answer', String(digits));
  await page.keyboard.press('Enter');
}

// Passes the gate and waits until the photographs are listed (or said to be none).
async function passGate(page) {
  await answerGate(page, await gateNumber(page));
  await page.waitForFunction(() => !document.getElementById('photos').hidden &&
    !/Looking/.test(document.getElementById('note').textContent), { polling: 50, timeout: 15000 });
}

module.exports = { numberFromWords, gateNumber, answerGate, passGate };
