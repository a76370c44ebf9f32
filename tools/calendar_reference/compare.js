#!/usr/bin/env node
// Compares reference lines (from reference.js) with `tovi-cli chart --batch`.
//
//   node compare.js [--all] REFERENCE_FILE [TOVI_CLI]
//
// --all lists every disagreement (otherwise the first 40 of each kind).
// TOVI_CLI defaults to $TOVI_CLI or ../../build/tovi-cli. Compares the four pillars, the nayin,
// the lunar date text and the zodiac. A disagreement in the pillars of a case whose nearest 节
// lies within 60 seconds of the hour is counted apart: there the two ephemerides may put the
// term on different sides of the hour. Exit code 0 when every other case agrees, 1 otherwise.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const argv = process.argv.slice(2);
const showAll = argv[0] === '--all';
if (showAll) argv.shift();
const referenceFile = argv[0];
if (!referenceFile) {
  process.stderr.write('usage: compare.js [--all] REFERENCE_FILE [TOVI_CLI]\n');
  process.exit(2);
}
const cli = argv[1] || process.env.TOVI_CLI ||
  path.join(__dirname, '..', '..', 'build', 'tovi-cli');

const cases = fs.readFileSync(referenceFile, 'utf8').split('\n').filter((l) => l.trim() !== '')
  .map((line) => {
    const [input, pillars, nayin, lunar, zodiac, nearest] = line.split('\t');
    return { input, pillars, nayin, lunar, zodiac, nearest: Number(nearest) };
  });

const started = process.hrtime.bigint();
const run = spawnSync(cli, ['chart', '--batch'], {
  input: cases.map((c) => c.input).join('\n') + '\n',
  maxBuffer: 1 << 30,
  encoding: 'utf8',
});
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
if (run.status !== 0) {
  process.stderr.write(`${cli} failed (status ${run.status}): ${run.error || run.stderr}\n`);
  process.exit(1);
}
const answers = run.stdout.split('\n').filter((l) => l !== '').map((l) => JSON.parse(l));
if (answers.length !== cases.length) {
  process.stderr.write(`expected ${cases.length} answers, got ${answers.length}\n`);
  process.exit(1);
}

let agree = 0;
const nearTerm = [];
const failures = [];
cases.forEach((c, i) => {
  const a = answers[i];
  const ours = {
    pillars: a.pillarText, nayin: a.nayinText, lunar: a.lunarDateText, zodiac: a.zodiacText,
  };
  const differing = ['pillars', 'nayin', 'lunar', 'zodiac'].filter((k) => ours[k] !== c[k]);
  if (differing.length === 0) {
    agree++;
    return;
  }
  const onlyPillars = differing.every((k) => k === 'pillars' || k === 'nayin');
  const entry = `${c.input}: ${differing.map((k) => `${k} ours '${ours[k]}' reference '${c[k]}'`).join('; ')}` +
    ` (nearest 节 ${c.nearest} s away)`;
  if (onlyPillars && c.nearest <= 60) nearTerm.push(entry); else failures.push(entry);
});

const show = (title, list) => {
  if (list.length === 0) return;
  console.log(title);
  const limit = showAll ? list.length : 40;
  for (const line of list.slice(0, limit)) console.log('  ' + line);
  if (list.length > limit) console.log(`  ... and ${list.length - 40} more`);
};
show('Disagreements with a 节 within a minute of the hour:', nearTerm);
show('Disagreements:', failures);
console.log(`${cases.length} cases: ${agree} agree, ${nearTerm.length} near-term disagreements, ` +
  `${failures.length} other disagreements; tovi-cli answered in ${seconds.toFixed(2)} s ` +
  `(${Math.round(cases.length / seconds)} lines/s)`);
process.exit(failures.length === 0 ? 0 : 1);
