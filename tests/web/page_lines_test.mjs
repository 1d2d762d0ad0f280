// What the page says when it cannot show the pictures it was asked for, in Chromium: each
// refused ?pictures= value, a missing folder and each refused picture list gives its line on
// the page (and in the console) while the kiosk starts on the demo pictures; and
// scripts/web-pictures.sh refuses what the page would refuse.
//
//   node page_lines_test.mjs WEB_BUILD_DIR SOURCE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';

import * as h from './lib/harness.mjs';

const [webBuild, sourceDir] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

const list = (files) => JSON.stringify({ files });
const names = (count) => Array.from({ length: count }, (_, i) => `P${String(i).padStart(7, '0')}.PCX`);

// Folders of the site, each with one index.json.
const folders = {
  notalist: { 'index.json': '{"files":"SEA.PCX"}' },
  numbers: { 'index.json': list([1, 2, 3]) },
  nulls: { 'index.json': list(['SEA.PCX', null]) },
  longname: { 'index.json': list(['SEAVIEW01.PCX']) },
  spaced: { 'index.json': list(['SEA 1.PCX']) },
  climbing: { 'index.json': list(['../SEA.PCX']) },
  twice: { 'index.json': list(['SEA.PCX', 'sea.pcx']) },
  notjson: { 'index.json': '{"files": [' },
  many: { 'index.json': list(names(3000)) },
  huge: { 'index.json': list(names(1000000)) },
  bounded: { 'index.json': list(names(501)) },
};

// [?pictures= value, what the line must hold]
const cases = [
  ['../demo', '?pictures="../demo" is refused'],
  ['https://example.com/pictures', '?pictures="https://example.com/pictures" is refused'],
  ['/demo', '?pictures="/demo" is refused'],
  ['사진', '?pictures="사진" is refused'],
  ['a/b', '?pictures="a/b" is refused'],
  ['', '?pictures="" is refused'],
  ['nothere', 'there is no nothere/index.json (HTTP 404)'],
  ['notalist', 'notalist/index.json is refused: "files" is not a list of file names'],
  ['numbers', 'numbers/index.json is refused: entry 1, 1, is not a DOS file name'],
  ['nulls', 'nulls/index.json is refused: entry 2, null, is not a DOS file name'],
  ['longname', 'longname/index.json is refused: entry 1, "SEAVIEW01.PCX", is not a DOS'],
  ['spaced', 'spaced/index.json is refused: entry 1, "SEA 1.PCX", is not a DOS'],
  ['climbing', 'climbing/index.json is refused: entry 1, "../SEA.PCX", is not a DOS'],
  ['twice', 'twice/index.json is refused: it names sea.pcx twice'],
  ['notjson', 'notjson/index.json is refused: it is not JSON'],
  // Refused by its declared length, or (sent in chunks of unsaid length) as its bytes come.
  ['many', `many/index.json is refused: ${list(names(3000)).length} bytes, more than 32768`],
  ['huge', 'huge/index.json is refused: more than 32768 bytes'],
  ['bounded', 'bounded/index.json is refused: 501 names, more than 500'],
];

let failed = false;

// The script refuses a folder the page would not take and a source that is not there.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-lines-'));
const script = path.join(sourceDir, 'scripts/web-pictures.sh');
for (const [args, want] of [
  [[path.join(webBuild, 'demo'), path.join(work, '사진')], 'cannot use a folder named'],
  [[path.join(webBuild, 'demo'), path.join(work, 'a.b')], 'cannot use a folder named'],
  [[path.join(work, 'nothere'), path.join(work, 'pictures')], 'is not there'],
]) {
  const result = spawnSync('bash', [script, ...args], { encoding: 'utf8' });
  const made = fs.existsSync(args[1]);
  console.log(`web-pictures.sh ${path.basename(args[0])} ${path.basename(args[1])}: status ` +
              `${result.status}, ${result.stderr.trim()}`);
  if (result.status === 0 || !result.stderr.includes(want) || made) failed = true;
}
fs.rmSync(work, { recursive: true, force: true });

const root = h.stageSite(webBuild, folders);
const server = await h.serve(root, { chunked: ['huge'] });
const browser = await h.launchChromium(chromiumFile);
try {
  for (const [value, want] of cases) {
    const { page, console: log } = await h.openKiosk(
        browser, `${server.url}kiosk.html?exit=stay&pictures=${encodeURIComponent(value)}`);
    await h.waitForEvents(page, 'key-wait-begin', 1);
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    const opened = await page.evaluate(() => window.kioskRecord.events.some(
        (e) => e.event === 'picture' && e.name === 'SEA.PCX' && e.opened === 1));
    const lines = message.split('\n').filter((line) => line !== '');
    // On the page after the time of day, in the console as it is.
    const stamp = /^\d\d:\d\d:\d\d /;
    const line = lines.length === 1 && stamp.test(lines[0]) ? lines[0].replace(stamp, '') : '';
    const ok = line.startsWith('kiosk: ') && line.includes(want) &&
               line.endsWith('showing the demo pictures.') && log.includes(line) && opened;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ?pictures=${value}: ${JSON.stringify(lines)}` +
                (opened ? '' : ' (the demo picture was not shown)'));
    if (!ok) failed = true;
    await page.context().close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
