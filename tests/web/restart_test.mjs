// The page is never left dead, in Chromium: when the program ends (Esc on the main menu, a
// run-time error from a truncated SEA.PCX) the page says how in the operator's line and
// starts the kiosk again two seconds later, the line kept; with ?exit=stay it stays ended.
//
//   node restart_test.mjs WEB_BUILD_DIR DEMO_DIR
import fs from 'node:fs';
import path from 'node:path';

import * as h from './lib/harness.mjs';

const [webBuild, demoDir] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

// The demo pictures with SEA.PCX cut short, listed as scripts/web-pictures.sh lists them.
const truncated = {};
for (const name of fs.readdirSync(demoDir)) {
  const data = fs.readFileSync(path.join(demoDir, name));
  truncated[name] = name === 'SEA.PCX' ? data.subarray(0, 3000) : data;
}
truncated['index.json'] = JSON.stringify({ files: fs.readdirSync(demoDir).sort() });

const cases = [
  { name: 'Esc', query: '', keys: ['Escape'], lines: ['the kiosk ended with status 0; it ' +
                                                       'starts again in 2 s.'] },
  { name: 'run-time error', query: '&pictures=truncated', keys: [],
    lines: ['Runtime error 100', 'the kiosk ended with status 100; it starts again in 2 s.'] },
];

const navigation = (page) => page.evaluate(() => performance.getEntriesByType('navigation')[0].type);
const message = (page) => page.evaluate(() => document.getElementById('message').textContent);

const root = h.stageSite(webBuild, { truncated });
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
let failed = false;
try {
  for (const c of cases) {
    const url = `${server.url}kiosk.html?time=10:00:00${c.query}`;
    const { page, console: log } = await h.openKiosk(browser, url);
    if (c.keys.length > 0) await h.waitForEvents(page, 'key-wait-begin', 1);
    const reloaded = page.waitForEvent('framenavigated', { timeout: 20000 });
    const from = Date.now();
    for (const key of c.keys) await page.keyboard.press(key);
    await reloaded;
    const pause = Date.now() - from;
    await page.waitForLoadState('load');
    // The kiosk runs again: it gets as far as it got before.
    if (c.keys.length > 0) {
      await h.waitForEvents(page, 'key-wait-begin', 1);
    } else {
      await h.waitForEvents(page, 'runtime-error', 1);
    }
    const kept = await message(page);
    const type = await navigation(page);
    const missing = c.lines.filter((line) => !kept.includes(line) ||
                                             !log.some((l) => l.includes(line)));
    console.log(`${c.name}: reloaded (${type}) after ${pause} ms; the page says ` +
                JSON.stringify(kept));
    if (type !== 'reload' || pause < 1900 || missing.length > 0) {
      console.log(`  want a reload after 2 s and the lines ${JSON.stringify(missing)}`);
      failed = true;
    }
    await page.context().close();
  }

  // ?exit=stay: ended, said so, and still the same document 3 s later.
  const { page } = await h.openKiosk(browser, `${server.url}kiosk.html?time=10:00:00&exit=stay`);
  await h.waitForEvents(page, 'key-wait-begin', 1);
  await page.keyboard.press('Escape');
  const status = await h.exitStatus(page);
  await page.waitForTimeout(3000);
  const type = await navigation(page);
  const said = await message(page);
  console.log(`?exit=stay: status ${status}, ${type}, the page says ${JSON.stringify(said)}`);
  if (status !== 0 || type !== 'navigate' ||
      !said.includes('the kiosk ended with status 0 (?exit=stay: it is not started again).')) {
    failed = true;
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
