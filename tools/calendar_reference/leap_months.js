#!/usr/bin/env node
// Checks the leap months against the reference library: for every lunar year of FROM..TO with a
// leap month, the solar dates of its first and last day from the library, and the answer of
// `tovi-cli lunar-to-solar YEAR MONTH DAY --leap` for the same lunar date; also that a day
// beyond the leap month, and the leap month of a year without one, are refused.
//
//   node leap_months.js [FROM TO] [TOVI_CLI]     default 1901 2099
//
// Prints one line per case (YEAR MONTH DAY, the library's date, ours) for every disagreement,
// then a count. Exit code 0 when all agree.
'use strict';
const path = require('path');
const { spawnSync } = require('child_process');
const { Lunar, LunarYear, LunarMonth } = require('lunar-javascript');

const argv = process.argv.slice(2);
const from = Number(argv[0] || 1901);
const to = Number(argv[1] || 2099);
const cli = argv[2] || process.env.TOVI_CLI || path.join(__dirname, '..', '..', 'build', 'tovi-cli');

function ours(y, m, d) {
  const r = spawnSync(cli, ['lunar-to-solar', String(y), String(m), String(d), '--leap'],
    { encoding: 'utf8' });
  return r.status === 0 ? r.stdout.trim() : 'refused';
}

let cases = 0;
let bad = 0;
function expect(y, m, d, wanted) {
  cases++;
  const got = ours(y, m, d);
  if (got !== wanted) {
    bad++;
    console.log(`${y} ${m} ${d}\t${wanted}\t${got}`);
  }
}

for (let y = from; y <= to; y++) {
  const leap = LunarYear.fromYear(y).getLeapMonth();
  if (leap === 0) {
    expect(y, 1 + (y % 12), 1, 'refused');
    continue;
  }
  const length = LunarMonth.fromYm(y, -leap).getDayCount();
  expect(y, leap, 1, Lunar.fromYmd(y, -leap, 1).getSolar().toYmd());
  expect(y, leap, length, Lunar.fromYmd(y, -leap, length).getSolar().toYmd());
  if (length === 29) expect(y, leap, 30, 'refused');
}
console.log(`${cases} cases, ${bad} disagreements`);
process.exit(bad === 0 ? 0 : 1);
