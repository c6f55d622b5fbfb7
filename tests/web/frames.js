// Plays a script of the player's format on a page opened with ?step=manual, frame for frame: the
// game plays only the frames the script's waits name, and every finger command is a real touch
// event (DevTools Input.dispatchTouchEvent at canvas pixels), "key back" a real Escape, each landing
// before the frame it was recorded in, as it does in the native player.
'use strict';
const b = require('./browser');

// Most frames one call into the page plays: a long wait is a few calls, not one very long one.
const MOST_FRAMES_A_CALL = 600;

// Counts every touch and key-up the page receives. A DevTools input call answers only a frame or
// two after the page ran the event, and events sent without waiting for the answer are merged
// (touch moves wait for the next animation frame, and a later one replaces an earlier), so each
// is sent alone and the frames after it are played as soon as the page has run it: a timer set
// while the event is dispatched runs after every listener, the game's too, has seen it.
function countInput(page) {
  return page.evaluateOnNewDocument(() => {
    let seen = 0, waiting = [];
    const tell = () => {
      const now = waiting;
      waiting = [];
      now.forEach((check) => check());
    };
    for (const t of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'keyup']) {
      window.addEventListener(t, () => {
        seen++;
        setTimeout(tell, 0);
      }, { capture: true });
    }
    window.__whenSeen = (n) => new Promise((resolve) => {
      const check = () => (seen >= n ? resolve() : waiting.push(check));
      check();
    });
  });
}

// Plays `frames` game frames once the page has run `inputs` events; throws when the run ended early.
async function play(session, frames, inputs) {
  do {
    const k = Math.min(frames, MOST_FRAMES_A_CALL);
    const got = await session.page.evaluate(async (k, inputs) => {
      await window.__whenSeen(inputs);
      return k > 0 ? window.Module._sparkle_web_steps(k) : 0;
    }, k, inputs);
    if (got !== k) throw new Error(`the page played ${got} of ${k} frames (-1: not stepped by hand, or the run is over)`);
    frames -= k;
  } while (frames > 0);
}

const FINGER = { down: 'down', move: 'move', up: 'up', cancel: 'cancel' };

// Plays the script's text; resolves to the number of game frames played.
async function playFrameLocked(session, text) {
  let inputs = 0, owed = 0, total = 0;
  const answers = [];
  const settle = async () => {
    await play(session, owed, inputs);
    total += owed;
    owed = 0;
  };
  for (const [i, raw] of text.split('\n').entries()) {
    const [cmd, ...rest] = raw.replace(/#.*/, '').trim().split(/\s+/);
    if (!cmd) continue;
    const n = rest.map(Number);
    if (cmd === 'wait') {
      owed += Math.round(n[0] * 60);
      continue;
    }
    await settle();
    let sent;
    if (FINGER[cmd]) sent = b.touch(session, FINGER[cmd], n[0], n[1], n[2] || 0);
    else if (cmd === 'key' && rest[0] === 'back') sent = session.page.keyboard.press('Escape');
    else throw new Error(`line ${i + 1}: cannot play "${raw}" by touch`);
    answers.push(sent.then(() => null, (e) => e));
    inputs++;
  }
  await settle();
  const failed = (await Promise.all(answers)).find((e) => e);
  if (failed) throw failed;
  return total;
}

module.exports = { countInput, playFrameLocked };
