#!/usr/bin/env node
// Reference readings from an independent pinyin library (pinyin-pro).
// Reads one character per line on stdin and writes, tab-separated: the character, the
// library's default reading and its reading in surname mode.
'use strict';
const { pinyin } = require('pinyin-pro');

const input = require('fs').readFileSync(0, 'utf8');
const out = [];
for (const line of input.split('\n')) {
  const ch = line.trim();
  if (!ch) continue;
  out.push([ch, pinyin(ch), pinyin(ch, { mode: 'surname' })].join('\t'));
}
process.stdout.write(out.join('\n') + '\n');
