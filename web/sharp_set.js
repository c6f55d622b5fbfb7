// Packs the sharp set of the game's pictures (the asset folder's 2x/) for the web page: one file
// of every picture one after another, pictures-2x.pack, and its index, pictures-2x.json, which
// says where each lies ({ pack, bytes, files: [[name, offset, size]...] }). The page fetches it
// after the game's first frame, only when the game draws at two pixels per design unit.
//   node web/sharp_set.js ASSETS/2x SITE
'use strict';
const fs = require('fs');
const path = require('path');

const [dir, site] = process.argv.slice(2);
if (!dir || !site) {
  console.error('usage: node web/sharp_set.js ASSETS/2x SITE');
  process.exit(2);
}
const names = fs.readdirSync(dir).filter((n) => n.endsWith('.png')).sort();
if (!names.length) {
  console.error(`sharp_set: no pictures in ${dir}`);
  process.exit(1);
}
const parts = names.map((n) => fs.readFileSync(path.join(dir, n)));
const files = [];
let offset = 0;
names.forEach((n, i) => {
  files.push([n, offset, parts[i].length]);
  offset += parts[i].length;
});
fs.writeFileSync(path.join(site, 'pictures-2x.pack'), Buffer.concat(parts));
fs.writeFileSync(path.join(site, 'pictures-2x.json'), JSON.stringify({ pack: 'pictures-2x.pack', bytes: offset, files }));
console.error(`sharp_set: ${names.length} pictures, ${(offset / 1e6).toFixed(2)} MB`);
