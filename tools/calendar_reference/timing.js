#!/usr/bin/env node
// Times tovi-cli against the reference library on the same random (date, hour) pairs, each as a
// whole process: `node reference.js random COUNT SEED` computes the charts with the library,
// `tovi-cli chart --batch` computes them from the pairs it printed, and `tovi-cli chart
// 2002-08-08 0` is one chart on its own.
//
//   node timing.js [TOVI_CLI] [COUNT] [RUNS]
//
// COUNT defaults to 5000, RUNS to 5. Each command runs RUNS times (the single chart 4 x RUNS
// times); the best wall time is printed, as the least disturbed by other work on the machine,
// with the median beside it, and the mean CPU time of the runs (user + system, from the clock
// ticks the finished children leave in /proc/self/stat; Linux only).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const argv = process.argv.slice(2);
const cli = path.resolve(argv[0] || process.env.TOVI_CLI ||
  path.join(__dirname, '..', '..', 'build', 'tovi-cli'));
const count = Number(argv[1] || 5000);
const runs = Number(argv[2] || 5);
const seed = 20240501;

// CPU seconds of the children waited for so far (fields cutime and cstime).
function childCpuSeconds() {
  try {
    const stat = fs.readFileSync('/proc/self/stat', 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[13]) + Number(fields[14])) / 100;  // USER_HZ is 100 on Linux
  } catch (e) {
    return NaN;
  }
}

function timed(label, times, command, args, input) {
  const walls = [];
  let output = '';
  const cpuBefore = childCpuSeconds();
  for (let i = 0; i < times; i++) {
    const started = process.hrtime.bigint();
    const run = spawnSync(command, args, { input, maxBuffer: 1 << 30, encoding: 'utf8' });
    walls.push(Number(process.hrtime.bigint() - started) / 1e6);
    if (run.status !== 0) {
      process.stderr.write(`${label}: ${command} failed (status ${run.status}): ` +
        `${run.error || run.stderr}\n`);
      process.exit(1);
    }
    output = run.stdout;
  }
  const cpu = (childCpuSeconds() - cpuBefore) * 1000 / times;
  walls.sort((a, b) => a - b);
  const result = { best: walls[0], median: walls[Math.floor(walls.length / 2)], cpu };
  console.log(`${label.padEnd(44)} best ${result.best.toFixed(1).padStart(8)} ms` +
    `   median ${result.median.toFixed(1).padStart(8)} ms   cpu ${result.cpu.toFixed(1).padStart(8)} ms`);
  return { result, output };
}

console.log(`${count} random pairs of 1901-2099 (seed ${seed}), ${runs} runs each; ` +
  `load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} CPUs`);
const reference = timed(`reference library (node reference.js)`, runs, process.execPath,
  [path.join(__dirname, 'reference.js'), 'random', String(count), String(seed)]);
const pairs = reference.output.split('\n').filter((l) => l !== '')
  .map((l) => l.split('\t')[0]).join('\n') + '\n';
const ours = timed('tovi-cli chart --batch', runs, cli, ['chart', '--batch'], pairs);
const answers = ours.output.split('\n').filter((l) => l !== '').length;
if (answers !== count) {
  process.stderr.write(`expected ${count} answers from tovi-cli, got ${answers}\n`);
  process.exit(1);
}
timed('tovi-cli chart 2002-08-08 0', 4 * runs, cli, ['chart', '2002-08-08', '0']);
console.log(`tovi-cli is ${(reference.result.best / ours.result.best).toFixed(0)} times faster ` +
  `by best wall time, ${(reference.result.cpu / ours.result.cpu).toFixed(0)} times by CPU time`);
