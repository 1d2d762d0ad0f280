// The user's own pictures in Chromium, fetched from the site's folder by the list that
// scripts/web-pictures.sh writes, each case side by side with kiosk-tour on the same folder:
//   - lower-case names and one picture missing: the same screens, pixel for pixel, and the
//     same end, and a line on the page naming the missing picture;
//   - a file that is not a PCX: the same screens, the same end (run-time error 100) and a
//     line naming it;
//   - a truncated SEA.PCX: "Runtime error 100" on the page, and exit status 100;
//   - a Girl.PCX larger than any 640 x 480 PCX can be, its length given by the server or
//     not: refused by its size, so the same screens as kiosk-tour's without it, and one line
//     naming it (none saying it is missing).
//
//   node pictures_test.mjs WEB_BUILD_DIR KIOSK_TOUR DEMO_DIR SOURCE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as h from './lib/harness.mjs';

const [webBuild, tourProgram, demoDir, sourceDir] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

const kTime = '10:00:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-pictures-'));

// A folder of the demo pictures, each changed by edit(name, data): a name and data to keep,
// or null to leave it out.
function pictureFolder(name, edit) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir);
  for (const file of fs.readdirSync(demoDir)) {
    const kept = edit(file, fs.readFileSync(path.join(demoDir, file)));
    if (kept) fs.writeFileSync(path.join(dir, kept.name), kept.data);
  }
  return dir;
}

// The largest file a 640 x 480 PCX can take (as kiosk-tour --check counts it).
const kLargestPicture = 128 + 3 * 2 * 640 * 480 + 1 + 768;
const withoutGirl = (file, data) => (file === 'Girl.PCX' ? null : { name: file, data });
// Girl.PCX's own bytes, padded past the largest picture.
const oversized = (bytes) => (file, data) =>
  ({ name: file, data: file === 'Girl.PCX' ? Buffer.concat([data, Buffer.alloc(bytes - data.length)])
                                          : data });
const girlScript = ['1', '1', 'Space', '1', '2', 'Space', '2', '1', 'Space', 'Esc'];

const cases = [
  {
    name: 'lower-case names, Girl.PCX missing',
    dir: pictureFolder('lower', (file, data) =>
      file === 'Girl.PCX' ? null : { name: file.toLowerCase(), data }),
    script: ['1', '1', 'Space', '1', '2', 'Space', '2', '1', 'Space', 'Esc'],
    status: 0,
    message: 'the picture Girl.PCX is missing from lower/',
  },
  {
    name: 'Sea2.PCX not a PCX file',
    dir: pictureFolder('notpcx', (file, data) =>
      ({ name: file, data: file === 'Sea2.PCX' ? Buffer.from('GIF89a'.padEnd(200, '.')) : data })),
    script: ['1'],
    status: 100,
    message: 'notpcx/Sea2.PCX is not a PCX picture',
  },
  {
    name: 'Girl.PCX one byte larger than any picture, its length given',
    dir: pictureFolder('large', oversized(kLargestPicture + 1)),
    tourDir: pictureFolder('large-tour', withoutGirl),
    script: girlScript,
    status: 0,
    message: `large/Girl.PCX is refused: ${kLargestPicture + 1} bytes, more than any 640 x 480 ` +
             `picture can take (${kLargestPicture})`,
    once: 'Girl.PCX',
  },
  {
    name: 'Girl.PCX of 3 MB, sent in chunks of unsaid length',
    dir: pictureFolder('chunked', oversized(3 << 20)),
    tourDir: pictureFolder('chunked-tour', withoutGirl),
    script: girlScript,
    status: 0,
    message: `chunked/Girl.PCX is refused: more than ${kLargestPicture} bytes, more than any ` +
             '640 x 480 picture can take',
    once: 'Girl.PCX',
  },
  {
    name: 'SEA.PCX truncated',
    dir: pictureFolder('truncated', (file, data) =>
      ({ name: file, data: file === 'SEA.PCX' ? data.subarray(0, 3000) : data })),
    script: [],
    status: 100,
    message: 'Runtime error 100',
  },
];

const root = h.stageSite(webBuild);
const server = await h.serve(root, { chunked: ['chunked'] });
const browser = await h.launchChromium(chromiumFile);
let failed = false;
try {
  for (const c of cases) {
    console.log(`-- ${c.name}`);
    const folder = path.basename(c.dir);
    if (h.run('bash', [path.join(sourceDir, 'scripts/web-pictures.sh'), c.dir,
                       path.join(root, folder)]) !== 0) {
      failed = true;
      continue;
    }
    const shotsDir = path.join(work, `${folder}-shots`);
    const tourStatus = h.run(tourProgram, ['--dir', c.tourDir || c.dir, '--shots', shotsDir,
                                           '--time', kTime, ...c.script]);
    const { page } = await h.openKiosk(
        browser, `${server.url}kiosk.html?time=${kTime}&pictures=${folder}&exit=stay`, { shots: true });
    await h.typeScript(page, c.script);
    const status = await h.exitStatus(page);
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    console.log(`tour status ${tourStatus}, page status ${status}`);
    if (status !== c.status || tourStatus !== c.status) failed = true;
    if (c.message && !message.includes(c.message)) {
      console.log(`the page says ${JSON.stringify(message)}, not ${c.message}`);
      failed = true;
    }
    const naming = message.split('\n').filter((line) => c.once && line.includes(c.once));
    if (c.once && naming.length !== 1) {
      console.log(`${naming.length} lines name ${c.once}, not one: ${JSON.stringify(naming)}`);
      failed = true;
    }
    const { same, total } = h.compareWithTour(await h.pageShots(page), shotsDir);
    if (same !== total) failed = true;
    await page.context().close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
