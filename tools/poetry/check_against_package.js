#!/usr/bin/env node
// Checks the built-in verse table against the package it comes from: the table must be exactly
// what extract.js makes of the pinned package today (so every shown line, title and label is the
// package's text, simplified and cleaned as the tool says), and its lines and labels must be
// clean: no editor's note, no bracket, no 诗经 label that names a decade (之什).
//
//   npm ci && node check_against_package.js [TABLE [PAIRS]]
// Exit status 0 when every check passes, 1 otherwise.
'use strict';
const fs = require('fs');
const path = require('path');
const { buildTable, notesPattern } = require('./extract.js');

const DATA = path.join(__dirname, '..', '..', 'data', 'poetry');
const TABLE = process.argv[2] || path.join(DATA, 'verses.txt');
const PAIRS = process.argv[3] || path.join(DATA, 'frequent_pairs.txt');

function main() {
  const committed = fs.readFileSync(TABLE, 'utf8').split('\n');
  const built = buildTable();
  const made = built.text.split('\n');
  const errors = [];
  if (fs.readFileSync(PAIRS, 'utf8') !== built.pairs) {
    errors.push(`${PAIRS}: differs from the words of the table; run node extract.js`);
  }
  const length = Math.max(committed.length, made.length);
  for (let i = 0; i < length && errors.length < 20; ++i) {
    if (committed[i] !== made[i]) {
      errors.push(`${TABLE}:${i + 1}: differs from the package's text\n  table:   ` +
                  `${(committed[i] || '(none)').slice(0, 160)}\n  package: ${(made[i] || '(none)').slice(0, 160)}`);
    }
  }
  committed.forEach((row, i) => {
    if (!row || row.startsWith('#')) return;
    const [id, collection, title, , , lines] = row.split('\t');
    const where = `${TABLE}:${i + 1} (${id})`;
    const readersLabel = /^(国风·[^·]{2}·|[小大]雅·|[周鲁商]颂·)[^·]+$/;
    if (collection === '诗经' && (!readersLabel.test(title) || title.includes('之什'))) {
      errors.push(`${where}: 诗经 label ${title} is not in the readers' form`);
    }
    for (const line of lines.split('/')) {
      if (notesPattern.test(line)) errors.push(`${where}: an editor's note as a line: ${line}`);
      if (/[()（）[\]［］【】〖〗]/.test(line)) errors.push(`${where}: a bracket in a line: ${line}`);
    }
  });
  for (const e of errors) console.log(e);
  console.log(errors.length ? `FAILED: ${errors.length} problems` : 'OK: the table is the package\'s text');
  return errors.length ? 1 : 0;
}

process.exit(main());
