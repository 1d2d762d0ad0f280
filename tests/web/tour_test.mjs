// The whole tree tour in Chromium: the keys run.sh types, and every screen's canvas at the
// moment the kiosk waits for a key identical to kiosk-tour's screenshot of the same screen
// at the same time of day; the page's ?log=1 console lines the tour's log, event for event
// (the times aside, which follow when the keys came, and the tour's own key-typed lines).
//
//   node tour_test.mjs WEB_BUILD_DIR KIOSK_TOUR DEMO_DIR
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

const kScript = ['1', '1', 'Space', '1', '2', 'Space', '2', '1', 'Space', '2', '2', 'Space',
                 '2', '3', 'Space', '2', '4', 'Space', '3', '1', 'Space', '3', '2', 'Space',
                 '3', '3', 'Space', 'Ctrl+Alt+Del', 'wait=3', 'Esc'];
const kTime = '10:00:00';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-tour-'));
const shotsDir = path.join(work, 'shots');
const logFile = path.join(work, 'events.jsonl');
const tourStatus = h.run(tourProgram, ['--dir', demoDir, '--shots', shotsDir, '--log', logFile,
                                       '--time', kTime, ...kScript]);
if (tourStatus !== 0) {
  console.log(`kiosk-tour ended with status ${tourStatus}`);
  process.exit(1);
}

const root = h.stageSite(webBuild);
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
let failed = false;
try {
  const { page, console: log } = await h.openKiosk(
      browser, `${server.url}kiosk.html?time=${kTime}&log=1&exit=stay`, { shots: true });
  await h.typeScript(page, kScript);
  const status = await h.exitStatus(page);
  if (status !== 0) {
    console.log(`the page's kiosk ended with status ${status}`);
    failed = true;
  }
  const errors = log.filter((line) => line.startsWith('page error'));
  if (errors.length > 0) {
    console.log(errors.join('\n'));
    failed = true;
  }
  const untimed = (lines) => lines.map((line) => {
    const { t, ...rest } = JSON.parse(line);
    return JSON.stringify(rest);
  }).filter((line) => !line.startsWith('{"event":"key-typed"'));
  const want = untimed(fs.readFileSync(logFile, 'utf8').split('\n').filter((l) => l !== ''));
  const got = untimed(log.filter((line) => line.startsWith('{"t":')));
  let first = want.findIndex((line, i) => got[i] !== line);
  if (first < 0 && got.length !== want.length) first = want.length;
  if (first >= 0) {
    console.log(`the page's log (${got.length} events) differs from the tour's (${want.length}) ` +
                `from event ${first + 1}: ${got[first]} instead of ${want[first]}`);
    failed = true;
  } else {
    console.log(`the page logged the tour's ${want.length} events`);
  }
  const { same, total } = h.compareWithTour(await h.pageShots(page), shotsDir);
  if (total !== 29 || same !== total) failed = true;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
