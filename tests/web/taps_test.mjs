// Taps and clicks in Chromium: a click on a menu item types its key, a click during a page's
// hold types Space, a click off the items of the main menu types nothing. The page's screens
// are those of kiosk-tour typing the same keys, pixel for pixel.
//
//   node taps_test.mjs WEB_BUILD_DIR KIOSK_TOUR DEMO_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as h from './lib/harness.mjs';

const [webBuild, tourProgram, demoDir] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

// Main menu item (1), the greeting menu's item (2), anywhere during the page, off the main
// menu's items (nothing), then Esc half a second later.
const kTaps = ['tap=320,130', 'tap=320,235', 'tap=5,5', 'tap=5,5', 'wait=0.5', 'Esc'];
const kKeys = ['1', '2', 'Space', 'Esc'];
const kTime = '10:00:00';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-taps-'));
const shotsDir = path.join(work, 'shots');
if (h.run(tourProgram, ['--dir', demoDir, '--shots', shotsDir, '--time', kTime, ...kKeys]) !== 0) {
  console.log('kiosk-tour failed');
  process.exit(1);
}

const root = h.stageSite(webBuild);
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
let failed = false;
try {
  const { page } = await h.openKiosk(browser, `${server.url}kiosk.html?time=${kTime}&exit=stay`,
                                     { shots: true });
  await h.typeScript(page, kTaps);
  const status = await h.exitStatus(page);
  const screens = await page.evaluate(() => window.kioskRecord.events
      .filter((e) => e.event === 'screen').map((e) => e.name));
  console.log(`screens: ${screens.join(' ')}; status ${status}`);
  if (status !== 0) failed = true;
  const { same, total } = h.compareWithTour(await h.pageShots(page), shotsDir);
  if (total !== 4 || same !== total) failed = true;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
