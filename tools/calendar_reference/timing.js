#!/usr/bin/env node
// Times tovi-cli against the reference library on the same random (date, hour) pairs, each as a
// whole process: `node reference.js random COUNT SEED` computes the charts with the library,
// `tovi-cli chart --batch` computes them from the pairs it printed, and `tovi-cli chart
// 2002-08-08 0` is one chart on its own.
//
//   node timing.js [TOVI_CLI] [COUNT] [RUNS]
//
// COUNT defaults to 5000, RUNS to 5. Each command runs RUNS times (the single chart 4 x RUNS
// times) with its standard input and output in files, as a batch is run from a shell
// (`tovi-cli chart --batch < pairs > charts`). The runs are made and timed by the build's
// `bench/tovi-process-time` (beside TOVI_CLI's build folder, or TOVI_PROCESS_TIME), which
// starts them with posix_spawn: starting them from node would add several milliseconds of
// node's own to every run. Printed: the best wall time, as the least disturbed by other work on
// the machine, the median beside it, and the mean CPU time (user + system) of the runs.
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

const timer = process.env.TOVI_PROCESS_TIME || path.join(path.dirname(cli), 'bench', 'tovi-process-time');
if (!fs.existsSync(timer)) {
  process.stderr.write(`${timer} not found: build the benchmarks first (scripts/bench)\n`);
  process.exit(1);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tovi-timing-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

function timed(label, times, command, args, input) {
  const inputPath = path.join(scratch, 'input');
  const outputPath = path.join(scratch, 'output');
  fs.writeFileSync(inputPath, input || '');
  const run = spawnSync(timer, [String(times), inputPath, outputPath, command, ...args],
    { encoding: 'utf8' });
  const figures = /^best (\S+) median (\S+) cpu (\S+)$/m.exec(run.stdout || '');
  if (run.status !== 0 || !figures) {
    process.stderr.write(`${label}: ${run.error || run.stderr || 'no timing'}\n`);
    process.exit(1);
  }
  const [best, median, cpu] = figures.slice(1).map(Number);
  console.log(`${label.padEnd(44)} best ${best.toFixed(1).padStart(8)} ms` +
    `   median ${median.toFixed(1).padStart(8)} ms   cpu ${cpu.toFixed(1).padStart(8)} ms`);
  return { result: { best, median, cpu }, output: fs.readFileSync(outputPath, 'utf8') };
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
// The floor of this machine: starting and ending a process that does nothing.
if (fs.existsSync('/bin/true')) timed('a process that does nothing (/bin/true)', 4 * runs, '/bin/true', []);
console.log(`tovi-cli is ${(reference.result.best / ours.result.best).toFixed(0)} times faster ` +
  `by best wall time, ${(reference.result.cpu / ours.result.cpu).toFixed(0)} times by CPU time`);
