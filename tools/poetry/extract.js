#!/usr/bin/env node
// Writes the built-in verse table (data/poetry/verses.txt) from the npm package chinese-poetry.
//
//   node extract.js [OUTPUT [PAIRS_OUTPUT]]
//
// Collections: 诗经 (all), 楚辞 (all), 唐诗 (唐诗三百首 plus the whole work of the poets in
// TANG_POETS) and 宋词 (宋词三百首 plus the whole work of the poets in SONG_POETS). Every text is
// turned into simplified characters by the `opencc` command in one run, with the converter's own
// phrase and character tables behind the corrections of phrases.txt (覆 that means overturn stays
// 覆), then old forms take today's standard form (old_forms.txt). The output is the same for the
// same package version: poems keep the package's order, ids are numbered in it.
//
// Output: a header of '#' lines, then one poem per line, tab-separated:
//   ID  COLLECTION  TITLE  AUTHOR  DYNASTY  LINE/LINE/...  KNOWN
// KNOWN is 1 for a poem readers know: every poem of 诗经 and 楚辞, and those of 唐诗三百首 and
// 宋词三百首; 0 for the rest of the poets' works.
// A line is one sentence of the poem, up to and including its 。！？ or ；. Editors' notes are not
// verse: text in round or lenticular brackets is dropped even where it runs over several of the
// package's paragraphs, and so is a sentence that speaks of editions (notesPattern). Characters the
// package restored in square brackets are kept, without the brackets. A line holding a character
// outside U+4E00-U+9FA5 (which GBK may lack) or the usual Chinese punctuation is dropped; a poem
// left without lines is dropped. 诗经 poems are labelled as readers know them (国风·周南·关雎,
// 小雅·鹿鸣, 大雅·皇矣, 鲁颂·閟宫); a character whose simplified form GBK lacks keeps its
// traditional form (駉).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const PACKAGE = path.join(__dirname, 'node_modules', 'chinese-poetry');
const DIST = path.join(PACKAGE, 'dist');
const DATA = path.join(__dirname, '..', '..', 'data', 'poetry');
const OUTPUT = process.argv[2] || path.join(DATA, 'verses.txt');
const PAIRS_OUTPUT = process.argv[3] || path.join(DATA, 'frequent_pairs.txt');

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

// The pairs of a table of this folder: '#' lines are comments, a row is two tab-separated texts.
function readPairs(file) {
  return fs.readFileSync(path.join(__dirname, file), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
}

const OLD_FORMS = new Map(readPairs('old_forms.txt'));

// A character GBK holds among the ones the table keeps.
function isTableChar(c) {
  const code = c.codePointAt(0);
  return code >= 0x4e00 && code <= 0x9fa5;
}

// Converts many texts to simplified characters with one run of opencc, then old forms to today's
// standard ones. Where the converter gives a character outside the table's range for one inside
// it (駉 to a supplementary-plane form), the original stays. Texts hold no line break.
function toSimplified(texts) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tovi-poetry-'));
  try {
    // The phrase corrections go first; the converter's own tables are found in its data folder.
    const phraseFile = path.join(dir, 'verse_phrases.txt');
    fs.writeFileSync(phraseFile,
                     readPairs('phrases.txt').map((pair) => pair.join('\t')).join('\n') + '\n');
    const phrases = { type: 'text', file: phraseFile };
    const config = {
      name: 'Traditional to simplified for verse',
      segmentation: { type: 'mmseg', dict: { type: 'group', dicts: [
        phrases, { type: 'ocd2', file: 'TSPhrases.ocd2' }] } },
      conversion_chain: [{ dict: { type: 'group', dicts: [
        phrases, { type: 'ocd2', file: 'TSPhrases.ocd2' },
        { type: 'ocd2', file: 'TSCharacters.ocd2' }] } }],
    };
    fs.writeFileSync(path.join(dir, 't2s_verses.json'), JSON.stringify(config));
    const input = path.join(dir, 'in.txt');
    const output = path.join(dir, 'out.txt');
    fs.writeFileSync(input, texts.join('\n') + '\n');
    execFileSync('opencc', ['-c', path.join(dir, 't2s_verses.json'), '-i', input, '-o', output]);
    const lines = fs.readFileSync(output, 'utf8').split('\n');
    lines.pop();
    if (lines.length !== texts.length) throw new Error('opencc changed the number of lines');
    return lines.map((line, i) => {
      const before = [...texts[i]];
      const after = [...line];
      return after.map((c, k) => {
        if (!isTableChar(c) && after.length === before.length && isTableChar(before[k])) {
          return before[k];
        }
        return OLD_FORMS.get(c) || c;
      }).join('');
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const ALLOWED_PUNCTUATION = '，。！？；：、';
const ASCII_TO_WIDE = { ',': '，', '.': '。', '!': '！', '?': '？', ';': '；', ':': '：' };
const OPENING = '（(【〖';
const CLOSING = '）)】〗';

// A poem's paragraphs as one text, paragraphs ending in a line feed, without its notes: text in
// round or lenticular brackets, nested or running over paragraphs, is dropped. Square brackets
// mark characters the package restored: they are kept, the brackets dropped.
function withoutNotes(paragraphs) {
  let out = '';
  let depth = 0;
  for (const c of paragraphs.join('\n') + '\n') {
    if (OPENING.includes(c)) {
      depth += 1;
    } else if (CLOSING.includes(c)) {
      depth = Math.max(0, depth - 1);
    } else if (depth === 0 && !'[]［］'.includes(c)) {
      out += c;
    }
  }
  return out;
}

// A sentence that speaks of editions, sources or authorship is an editor's note, not a verse.
const notesPattern = new RegExp([
  '全唐诗', '全唐文', '全宋词', '唐诗纪事', '诗话总龟', '丛话', '笔谈', '集注', '校注', '底本',
  '王琦', '^[今又]?按[：，]', '[俞刘]云：', '^依.校', '重录', '附存', '录存', '俟考', '缺题',
  '非.{2,3}所作', '^此(诗[^勿]|首当|本)', '卷[一二三四五六七八九十百〇零]{2,}',
].join('|'));

// The lines of a poem's text (see withoutNotes): punctuation made full-width, split after
// 。！？； and at the end of each paragraph.
function splitLines(text) {
  const clean = text
    .replace(/[,.!?;:]/g, (c) => ASCII_TO_WIDE[c])
    .replace(/[ \t\r“”‘’「」『』《》〈〉·—…]/g, '');
  const out = [];
  for (const piece of clean.match(/[^。！？；\n]+[。！？；]?/g) || []) {
    const line = piece.replace(/^[，：、]+/, '');
    if (line.length < 2 || notesPattern.test(line)) continue;
    const fine = [...line].every((c) => isTableChar(c) || ALLOWED_PUNCTUATION.includes(c));
    if (fine && /[\u4e00-\u9fa5]/.test(line)) out.push(line);
  }
  return out;
}

// The label of a 诗经 poem as readers know it: the 国风 with their state, the others by their
// part alone (the package files 小雅, 大雅 and the 颂 by decades, 鹿鸣之什, which readers never
// name): 国风·周南·关雎, 小雅·鹿鸣, 大雅·皇矣, 周颂·清庙, 鲁颂·閟宫, 商颂·那.
function shijingLabel(p) {
  return p.chapter === '国风' ? `国风·${p.section}·${p.title}` : `${p.chapter}·${p.title}`;
}

function collectPoems() {
  const poems = [];  // {collection, title, author, dynasty, paragraphs}
  for (const p of readJson('shijing', 'shijing.json')) {
    poems.push({ collection: '诗经', title: shijingLabel(p), author: '佚名', known: true,
                 dynasty: '先秦', paragraphs: p.content });
  }
  for (const p of readJson('chuci', 'chuci.json')) {
    const title = p.section && p.section !== p.title ? `${p.section}·${p.title}` : p.title;
    poems.push({ collection: '楚辞', title, author: p.author, known: true,
                 dynasty: PRE_QIN_CHUCI.has(p.author) ? '先秦' : '汉', paragraphs: p.content });
  }

  const tang = readJson('quantangshi', '唐诗三百首.json')
    .map((p) => ({ collection: '唐诗', title: p.title, author: p.author, dynasty: '唐',
                   paragraphs: p.paragraphs, known: true }));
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
                   paragraphs: p.paragraphs, known: true }));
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

// The whole table text, header included.
function buildTable() {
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
    const paragraphs = (p.paragraphs || []).map(() => simple[k++]);
    const lines = splitLines(withoutNotes(paragraphs));
    if (lines.length === 0) continue;
    // The anthologies repeat poems of the chosen poets: keep the first.
    const key = `${p.collection}\t${author}\t${lines[0]}`;
    if (seen.has(key)) continue;
    seen.add(key);
    const id = prefixes[p.collection] + String(++counters[p.collection]).padStart(5, '0');
    rows.push([id, p.collection, title, author, p.dynasty, lines.join('/'), p.known ? 1 : 0]
      .join('\t'));
  }
  const version = JSON.parse(fs.readFileSync(path.join(PACKAGE, 'package.json'), 'utf8')).version;
  const header = [
    `# Built-in verses, generated by tools/poetry/extract.js from chinese-poetry ${version} (MIT).`,
    '# ID<TAB>COLLECTION<TAB>TITLE<TAB>AUTHOR<TAB>DYNASTY<TAB>LINE/LINE/...<TAB>KNOWN',
    `# 诗经 ${counters.诗经}, 楚辞 ${counters.楚辞}, 唐诗 ${counters.唐诗}, 宋词 ${counters.宋词}`,
  ];
  return { text: header.concat(rows).join('\n') + '\n', poems: rows.length, counts: header[2].slice(2),
           pairs: frequentPairs(rows) };
}

// The words of the verses by count: every two characters side by side in one clause that stand
// so FREQUENT_PAIR times or more in the table (明月, 斜阳, 长安). A name takes such a word whole
// or not at all: 阳 of 斜阳 with 东 of 东风 makes no name.
const FREQUENT_PAIR = 20;
function frequentPairs(rows) {
  const counts = new Map();
  for (const row of rows) {
    for (const line of row.split('\t')[5].split('/')) {
      for (const clause of line.split(/[，。；！？、：]/)) {
        const chars = [...clause];
        for (let i = 0; i + 1 < chars.length; ++i) {
          const pair = chars[i] + chars[i + 1];
          counts.set(pair, (counts.get(pair) || 0) + 1);
        }
      }
    }
  }
  const frequent = [...counts].filter(([, n]) => n >= FREQUENT_PAIR)
    .sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  const header = [
    '# The words of the built-in verses by count, generated by tools/poetry/extract.js with the',
    `# table: two characters side by side in one clause that stand so ${FREQUENT_PAIR} times or more.`,
    '# A name from the classics takes such a word whole or not at all.',
    '# PAIR<TAB>COUNT',
  ];
  return header.concat(frequent.map(([pair, n]) => `${pair}\t${n}`)).join('\n') + '\n';
}

function main() {
  const table = buildTable();
  fs.mkdirSync(path.dirname(OUTPUT), { recursive: true });
  fs.writeFileSync(OUTPUT, table.text);
  fs.writeFileSync(PAIRS_OUTPUT, table.pairs);
  console.log(`${OUTPUT}: ${table.poems} poems; ${table.counts}`);
  console.log(`${PAIRS_OUTPUT}: ${table.pairs.split('\n').length - 6} words`);
}

module.exports = { buildTable, notesPattern, shijingLabel };
if (require.main === module) main();
