// The user's own pictures in Chromium, fetched from the site's folder by the list that
// scripts/web-pictures.sh writes, each case side by side with kiosk-tour on the same folder:
//   - lower-case names and one picture missing: the same screens, pixel for pixel, and the
//     same end, and a line on the page naming the missing picture;
//   - a file that is not a PCX: the same screens, the same end (run-time error 100) and a
//     line naming it;
//   - a truncated SEA.PCX: "Runtime error 100" on the page, and exit status 100.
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
    name: 'SEA.PCX truncated',
    dir: pictureFolder('truncated', (file, data) =>
      ({ name: file, data: file === 'SEA.PCX' ? data.subarray(0, 3000) : data })),
    script: [],
    status: 100,
    message: 'Runtime error 100',
  },
];

const root = h.stageSite(webBuild);
const server = await h.serve(root);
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
    const tourStatus = h.run(tourProgram, ['--dir', c.dir, '--shots', shotsDir, '--time', kTime,
                                           ...c.script]);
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
