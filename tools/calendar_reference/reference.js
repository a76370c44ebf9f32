#!/usr/bin/env node
// Reference lines for the calendar check, from an independent calendar library.
//
//   node reference.js random COUNT [SEED]   random dates 1901-2099 at random clock hours
//   node reference.js terms [FROM TO]        the clock hours around every 节 of the years
//   node reference.js days [FROM TO [HOUR]]  every day of the years at one hour (default 12)
//   node reference.js cases                  the fixed cases of the unit tests
//
// One line per case, tab-separated:
//   DATE HOUR | pillars | nayin | lunar date text | zodiac | seconds to the nearest 节
// DATE HOUR is the input line for `tovi-cli chart --batch`. The library runs with the rule in
// which the day changes at 23:00 (sect 1). Its lunar texts are put into the program's form
// ("二〇〇二年六月三十", "闰二月"). The last column lets the comparison tell disagreements that
// come from the two ephemerides (a 节 within a minute of the hour) from real ones.
'use strict';
const { Solar } = require('lunar-javascript');

const JIE = new Set(['小寒', '立春', '惊蛰', '清明', '立夏', '芒种', '小暑', '立秋', '白露', '寒露',
  '立冬', '大雪', 'XIAO_HAN', 'LI_CHUN', 'JING_ZHE', 'DA_XUE']);

function clockSeconds(y, m, d, h, mi, s) {
  const t = new Date(0);
  t.setUTCFullYear(y, m - 1, d);
  t.setUTCHours(h, mi, s, 0);
  return t.getTime() / 1000;
}

function solarSeconds(solar) {
  return clockSeconds(solar.getYear(), solar.getMonth(), solar.getDay(), solar.getHour(),
    solar.getMinute(), solar.getSecond());
}

function pad(n, width) { return String(n).padStart(width, '0'); }

function referenceLine(y, m, d, hour) {
  const solar = Solar.fromYmdHms(y, m, d, hour, 0, 0);
  const lunar = solar.getLunar();
  const chart = lunar.getEightChar();
  chart.setSect(1);
  const pillars = [chart.getYear(), chart.getMonth(), chart.getDay(), chart.getTime()].join(' ');
  const nayin = [chart.getYearNaYin(), chart.getMonthNaYin(), chart.getDayNaYin(),
    chart.getTimeNaYin()].join(' ');
  // The lunar date of the day itself (at midnight), as the chart takes it.
  const day = Solar.fromYmd(y, m, d).getLunar();
  const lunarText = `${day.getYearInChinese()}年${day.getMonthInChinese()}月${day.getDayInChinese()}`;
  const zodiac = day.getYearShengXiao();
  const moment = clockSeconds(y, m, d, hour, 0, 0);
  let nearest = Infinity;
  const table = lunar.getJieQiTable();
  for (const name of Object.keys(table)) {
    if (!JIE.has(name)) continue;
    nearest = Math.min(nearest, Math.abs(solarSeconds(table[name]) - moment));
  }
  return `${pad(y, 4)}-${pad(m, 2)}-${pad(d, 2)} ${hour}\t${pillars}\t${nayin}\t${lunarText}\t${zodiac}\t${nearest}`;
}

// Small deterministic generator, so that a run can be repeated.
function generator(seed) {
  let state = (seed >>> 0) || 1;
  return () => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state / 4294967296;
  };
}

function random(count, seed) {
  const next = generator(seed);
  const first = Date.UTC(1901, 0, 1) / 86400000;
  const last = Date.UTC(2099, 11, 31) / 86400000;
  const out = [];
  for (let i = 0; i < count; i++) {
    const day = new Date((first + Math.floor(next() * (last - first + 1))) * 86400000);
    const hour = Math.floor(next() * 24);
    out.push(referenceLine(day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate(), hour));
  }
  return out;
}

// For every 节 of the years: the clock hours from two before to two after the term.
function terms(from, to) {
  const out = [];
  const seen = new Set();
  for (let y = from; y <= to; y++) {
    const table = Solar.fromYmd(y, 6, 1).getLunar().getJieQiTable();
    for (const name of Object.keys(table)) {
      if (!JIE.has(name)) continue;
      const t = table[name];
      if (t.getYear() !== y) continue;
      for (let delta = -2; delta <= 2; delta++) {
        const at = new Date(Date.UTC(t.getYear(), t.getMonth() - 1, t.getDay(), t.getHour() + delta));
        const key = at.getTime();
        if (seen.has(key) || at.getUTCFullYear() < 1901 || at.getUTCFullYear() > 2099) continue;
        seen.add(key);
        out.push(referenceLine(at.getUTCFullYear(), at.getUTCMonth() + 1, at.getUTCDate(),
          at.getUTCHours()));
      }
    }
  }
  return out;
}

function days(from, to, hour) {
  const out = [];
  for (let t = Date.UTC(from, 0, 1); t <= Date.UTC(to, 11, 31); t += 86400000) {
    const day = new Date(t);
    out.push(referenceLine(day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate(), hour));
  }
  return out;
}

function cases() {
  const list = [
    [2002, 8, 8, 0], [2002, 8, 8, 1],                  // the worked example; 立秋 at 00:39
    [2002, 2, 4, 8], [2002, 2, 4, 9],                  // 立春 2002-02-04 08:24 on both sides
    [1984, 2, 4, 23], [1984, 2, 5, 0],                 // 立春 1984-02-04 23:18: hour 23 before it
    [2024, 3, 5, 10], [2024, 3, 5, 11],                // 惊蛰 2024-03-05 10:22
    [2024, 1, 6, 4], [2024, 1, 6, 5],                  // 小寒 2024-01-06 04:49
    [2023, 1, 5, 23], [2023, 1, 6, 0],                 // 小寒 2023-01-05 23:04: next day, same month
    [2024, 12, 6, 23], [2024, 12, 7, 0],               // 大雪 2024-12-06 23:17
    [2002, 1, 31, 23], [2002, 12, 31, 23], [1999, 12, 31, 23], // hour 23 at a month's and year's end
    [2023, 3, 22, 12], [2023, 4, 19, 12], [2023, 4, 20, 12],   // 闰二月 2023
    [2033, 12, 22, 12], [2033, 11, 22, 12], [2034, 1, 20, 12], // 闰冬月 2033
    [2020, 5, 23, 12], [1987, 7, 26, 12],              // 闰四月 2020, 闰六月 1987
    [1914, 11, 18, 12], [2057, 9, 29, 12],             // new moons close to midnight
    [1901, 1, 1, 0], [2099, 12, 31, 23],               // the ends of the checked span
  ];
  return list.map(([y, m, d, h]) => referenceLine(y, m, d, h));
}

function main(argv) {
  const mode = argv[0];
  let lines;
  if (mode === 'random') {
    lines = random(Number(argv[1] || 1000), Number(argv[2] || 20240501));
  } else if (mode === 'terms') {
    lines = terms(Number(argv[1] || 1901), Number(argv[2] || 2099));
  } else if (mode === 'days') {
    lines = days(Number(argv[1] || 1901), Number(argv[2] || 2099), Number(argv[3] || 12));
  } else if (mode === 'cases') {
    lines = cases();
  } else {
    process.stderr.write('usage: reference.js random COUNT [SEED] | terms [FROM TO] | days [FROM TO [HOUR]] | cases\n');
    process.exit(2);
  }
  process.stdout.write(lines.join('\n') + '\n');
}

main(process.argv.slice(2));
