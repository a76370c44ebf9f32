#!/usr/bin/env node
// Writes the built-in verse table (data/poetry/verses.txt) from the npm package chinese-poetry.
//
//   node extract.js [OUTPUT]
//
// Collections: 诗经 (all), 楚辞 (all), 唐诗 (唐诗三百首 plus the whole work of the poets in
// TANG_POETS) and 宋词 (宋词三百首 plus the whole work of the poets in SONG_POETS). Every text is
// turned into simplified characters by the `opencc` command (t2s.json) in one run. The output is
// the same for the same package version: poems keep the package's order, ids are numbered in it.
//
// Output: a header of '#' lines, then one poem per line, tab-separated:
//   ID  COLLECTION  TITLE  AUTHOR  DYNASTY  LINE/LINE/...
// A line is one sentence of the poem, up to and including its 。！？ or ；. Notes in brackets are
// dropped; a line holding a character outside U+4E00-U+9FA5 (which GBK may lack) or the usual
// Chinese punctuation is dropped; a poem left without lines is dropped.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const PACKAGE = path.join(__dirname, 'node_modules', 'chinese-poetry');
const DIST = path.join(PACKAGE, 'dist');
const OUTPUT = process.argv[2] || path.join(__dirname, '..', '..', 'data', 'poetry', 'verses.txt');

const TANG_POETS = [
  '李白', '杜甫', '王维', '白居易', '孟浩然', '王昌龄', '李商隐', '杜牧', '刘禹锡', '韦应物',
  '岑参', '高适', '王勃', '贺知章', '张九龄', '柳宗元', '李贺', '王之涣', '孟郊', '韩愈',
];
const SONG_POETS = [
  '苏轼', '辛弃疾', '李清照', '柳永', '晏殊', '晏几道', '欧阳修', '秦观', '周邦彦', '姜夔',
  '陆游', '范仲淹', '贺铸', '张先', '岳飞',
];
// Authors of 楚辞 who wrote before the Han.
const PRE_QIN_CHUCI = new Set(['屈原', '宋玉', '景差']);

function readJson(...parts) {
  return JSON.parse(fs.readFileSync(path.join(DIST, ...parts), 'utf8'));
}

// Every file of a folder whose name starts with `prefix`, in numeric order of its number.
function numberedFiles(folder, prefix) {
  return fs.readdirSync(path.join(DIST, folder))
    .filter((f) => f.startsWith(prefix) && /\.\d+\.json$/.test(f))
    .sort((a, b) => Number(a.match(/(\d+)\.json$/)[1]) - Number(b.match(/(\d+)\.json$/)[1]));
}

// Converts many texts to simplified characters with one run of opencc. Texts hold no line break.
function toSimplified(texts) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tovi-poetry-'));
  try {
    const input = path.join(dir, 'in.txt');
    const output = path.join(dir, 'out.txt');
    fs.writeFileSync(input, texts.join('\n') + '\n');
    execFileSync('opencc', ['-c', 't2s.json', '-i', input, '-o', output]);
    const lines = fs.readFileSync(output, 'utf8').split('\n');
    lines.pop();
    if (lines.length !== texts.length) throw new Error('opencc changed the number of lines');
    return lines;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const ALLOWED_PUNCTUATION = '，。！？；：、';
const ASCII_TO_WIDE = { ',': '，', '.': '。', '!': '！', '?': '？', ';': '；', ':': '：' };

// The lines of one paragraph: notes dropped, punctuation made full-width, split after 。！？；.
function splitLines(paragraph) {
  let text = paragraph
    .replace(/（[^）]*）|\([^)]*\)|【[^】]*】|\[[^\]]*\]|〖[^〗]*〗/g, '')
    .replace(/[,.!?;:]/g, (c) => ASCII_TO_WIDE[c])
    .replace(/[\s“”‘’「」『』《》〈〉·—…]/g, '');
  const out = [];
  for (const piece of text.match(/[^。！？；]+[。！？；]?/g) || []) {
    const line = piece.replace(/^[，：、]+/, '');
    if (line.length < 2) continue;
    const fine = [...line].every((c) => {
      const code = c.codePointAt(0);
      return (code >= 0x4e00 && code <= 0x9fa5) || ALLOWED_PUNCTUATION.includes(c);
    });
    if (fine && /[\u4e00-\u9fa5]/.test(line)) out.push(line);
  }
  return out;
}

function collectPoems() {
  const poems = [];  // {collection, title, author, dynasty, paragraphs}
  for (const p of readJson('shijing', 'shijing.json')) {
    poems.push({ collection: '诗经', title: `${p.section}·${p.title}`, author: '佚名',
                 dynasty: '先秦', paragraphs: p.content });
  }
  for (const p of readJson('chuci', 'chuci.json')) {
    const title = p.section && p.section !== p.title ? `${p.section}·${p.title}` : p.title;
    poems.push({ collection: '楚辞', title, author: p.author,
                 dynasty: PRE_QIN_CHUCI.has(p.author) ? '先秦' : '汉', paragraphs: p.content });
  }

  const tang = readJson('quantangshi', '唐诗三百首.json')
    .map((p) => ({ collection: '唐诗', title: p.title, author: p.author, dynasty: '唐',
                   paragraphs: p.paragraphs }));
  const tangFiles = numberedFiles('quantangshi', 'poet.tang.');
  const tangAll = [];
  for (const f of tangFiles) tangAll.push(...readJson('quantangshi', f));
  const tangAuthors = [...new Set(tangAll.map((p) => p.author))];
  const simplifiedAuthor = new Map(
    toSimplified(tangAuthors).map((s, i) => [tangAuthors[i], s]));
  const wanted = new Set(TANG_POETS);
  for (const p of tangAll) {
    if (!wanted.has(simplifiedAuthor.get(p.author))) continue;
    tang.push({ collection: '唐诗', title: p.title, author: p.author, dynasty: '唐',
                paragraphs: p.paragraphs });
  }
  poems.push(...tang);

  const song = readJson('songci', '宋词三百首.json')
    .map((p) => ({ collection: '宋词', title: p.rhythmic, author: p.author, dynasty: '宋',
                   paragraphs: p.paragraphs }));
  const songPoets = new Set(SONG_POETS);
  for (const f of numberedFiles('songci', 'ci.song.')) {
    for (const p of readJson('songci', f)) {
      if (!songPoets.has(p.author)) continue;
      song.push({ collection: '宋词', title: p.rhythmic, author: p.author, dynasty: '宋',
                  paragraphs: p.paragraphs });
    }
  }
  poems.push(...song);
  return poems;
}

// A title or author with only the characters GBK surely holds.
function cleanName(text) {
  return text.replace(/[\t/]/g, ' ')
    .replace(/（[^）]*）|\([^)]*\)/g, '')
    .replace(/[^\u4e00-\u9fa5·，、 0-9一-龥]/gu, '')
    .trim();
}

function main() {
  const poems = collectPoems();
  // One opencc run over every title, author and paragraph.
  const texts = [];
  for (const p of poems) {
    texts.push(p.title || '', p.author || '');
    for (const para of p.paragraphs || []) texts.push(String(para).replace(/[\r\n]+/g, ''));
  }
  const simple = toSimplified(texts);
  let k = 0;
  const seen = new Set();
  const counters = { 诗经: 0, 楚辞: 0, 唐诗: 0, 宋词: 0 };
  const prefixes = { 诗经: 'sj', 楚辞: 'cc', 唐诗: 'ts', 宋词: 'sc' };
  const rows = [];
  for (const p of poems) {
    const title = cleanName(simple[k++]) || '无题';
    const author = cleanName(simple[k++]) || '佚名';
    const lines = [];
    for (const para of p.paragraphs || []) lines.push(...splitLines(simple[k++]));
    if (lines.length === 0) continue;
    // The anthologies repeat poems of the chosen poets: keep the first.
    const key = `${p.collection}\t${author}\t${lines[0]}`;
    if (seen.has(key)) continue;
    seen.add(key);
    const id = prefixes[p.collection] + String(++counters[p.collection]).padStart(5, '0');
    rows.push([id, p.collection, title, author, p.dynasty, lines.join('/')].join('\t'));
  }
  const version = JSON.parse(fs.readFileSync(path.join(PACKAGE, 'package.json'), 'utf8')).version;
  const header = [
    `# Built-in verses, generated by tools/poetry/extract.js from chinese-poetry ${version} (MIT).`,
    '# ID<TAB>COLLECTION<TAB>TITLE<TAB>AUTHOR<TAB>DYNASTY<TAB>LINE/LINE/...',
    `# 诗经 ${counters.诗经}, 楚辞 ${counters.楚辞}, 唐诗 ${counters.唐诗}, 宋词 ${counters.宋词}`,
  ];
  fs.mkdirSync(path.dirname(OUTPUT), { recursive: true });
  fs.writeFileSync(OUTPUT, header.concat(rows).join('\n') + '\n');
  console.log(`${OUTPUT}: ${rows.length} poems; ${header[2].slice(2)}`);
}

main();
