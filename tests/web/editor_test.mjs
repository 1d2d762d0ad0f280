// The editor page in Chromium: it opens on the built-in texts with the main menu drawn as
// kiosk-tour draws it; a new line typed into a page's section is drawn on that page, pixel
// for pixel as kiosk-tour draws the same file; a character without a glyph is marked at its
// line and the page keeps its last good drawing; the text downloads as BOOTH.TXT; "Run"
// starts the kiosk itself beside the text, which reads it and shows the edited page when its
// keys are typed, as kiosk-tour does.
//
// A texts file carried into the site by scripts/web-pictures.sh is what the editor opens and
// what the kiosk page reads, and a faulty one is said on the kiosk page.
//
//   node editor_test.mjs WEB_BUILD_DIR KIOSK_TOUR DEMO_DIR SOURCE_DIR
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

const root = h.stageSite(webBuild);
for (const name of ['editor.html', 'editor.js', 'kiosk-preview.js', 'kiosk-preview.wasm',
                    'kiosk-preview.data']) {
  fs.copyFileSync(path.join(webBuild, name), path.join(root, name));
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-editor-'));

// kiosk-tour on the demo pictures with that text as BOOTH.TXT (none when null); the
// screenshot of the screen the keys lead to.
function tourShot(name, text, keys, screen) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir);
  for (const file of fs.readdirSync(demoDir)) fs.copyFileSync(path.join(demoDir, file), path.join(dir, file));
  if (text !== null) fs.writeFileSync(path.join(dir, 'BOOTH.TXT'), text);
  const shots = path.join(dir, 'shots');
  const status = h.run(tourProgram, ['--dir', dir, '--shots', shots, '--time', kTime, ...keys]);
  if (status !== 0) throw new Error(`kiosk-tour ended with status ${status}`);
  const file = fs.readdirSync(shots).find((f) => f.endsWith(`-${screen}.png`));
  return h.readPngRgb(path.join(shots, file));
}

async function canvasRgb(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('preview');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let p = 0; p < rgba.length; p += 4) {
      text += String.fromCharCode(rgba[p], rgba[p + 1], rgba[p + 2]);
    }
    return { width: canvas.width, height: canvas.height, rgb: btoa(text) };
  });
  return { ...data, rgb: Buffer.from(data.rgb, 'base64') };
}

let failed = false;
function expect(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
}

const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
try {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 },
                                             acceptDownloads: true });
  const page = await context.newPage();
  // In the running kiosk's frame, its events and its canvas at each key wait.
  await page.addInitScript(h.recordInPage);
  await page.addInitScript(() => { window.kioskRecordShots = true; });
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.goto(`${server.url}editor.html?time=${kTime}`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null,
                             { timeout: 60000 });

  const first = await canvasRgb(page);
  const mainMenu = tourShot('built-in', null, ['Esc'], 'MainMenu');
  const firstDiffer = h.differingPixels(first.rgb, mainMenu.rgb);
  expect(firstDiffer === 0 && first.width === 640,
         `the page opens on the main menu as kiosk-tour draws it (${firstDiffer} pixels differ, ` +
         `${await page.textContent('#status')})`);

  // Type a new line at the end of GroupPage1's section.
  const end = await page.evaluate(() => {
    const text = document.getElementById('text');
    const at = text.value.indexOf('[GroupPage2]');
    return text.value.lastIndexOf('\n', at - 2);
  });
  await page.focus('#text');
  await page.evaluate((at) => document.getElementById('text').setSelectionRange(at, at), end);
  const typed = '\nline = 14 16 0 150 20 150 "새로 온 회원    누리샘 6기 (97학번)"';
  await page.keyboard.type(typed);
  const text = await page.evaluate(() => document.getElementById('text').value);
  await page.waitForFunction((want) => document.documentElement.dataset.shown === want,
                             'GroupPage1\n' + text, { timeout: 10000 });
  const status = await page.textContent('#status');
  console.log(`status: ${status}`);
  const edited = await canvasRgb(page);
  const tour = tourShot('edited', text, ['2', '1', 'Space', 'Esc'], 'GroupPage1');
  const differ = h.differingPixels(edited.rgb, tour.rgb);
  expect(differ === 0, `the typed line is drawn on GroupPage1 as kiosk-tour draws it (${differ} ` +
                       'pixels differ)');
  const before = tourShot('before', null, ['2', '1', 'Space', 'Esc'], 'GroupPage1');
  expect(h.differingPixels(edited.rgb, before.rgb) > 0, 'and the page is not as it was');

  // A character with no glyph: marked at its line, listed with its place.
  await page.keyboard.press('ArrowLeft');  // inside the closing quote
  await page.keyboard.type(' 𝄞');
  await page.waitForFunction(() => document.documentElement.dataset.faults === '1', null,
                             { timeout: 10000 });
  const line = text.slice(0, end).split('\n').length + 1;
  const marked = await page.$$eval('#gutter .fault', (spans) => spans.map((s) => s.textContent));
  expect(JSON.stringify(marked) === JSON.stringify([String(line)]),
         `the faulty line ${line} is marked (${marked.join(', ')})`);
  const listed = await page.textContent('#faults');
  expect(listed.includes(`BOOTH.TXT:${line}:`) && listed.includes("'𝄞' has no glyph: remove it"),
         `the fault is listed: ${listed}`);
  const kept = await canvasRgb(page);
  expect(h.differingPixels(kept.rgb, edited.rgb) === 0, 'the last good drawing stays');

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const saved = path.join(work, 'downloaded');
  await download.saveAs(saved);
  const want = await page.evaluate(() => document.getElementById('text').value);
  expect(download.suggestedFilename() === 'BOOTH.TXT' && fs.readFileSync(saved, 'utf8') === want,
         'the text downloads as BOOTH.TXT');

  // The kiosk itself run on the text beside it: the good text back, Run, the keys to the page.
  await page.evaluate((good) => {
    const area = document.getElementById('text');
    area.value = good;
    area.dispatchEvent(new Event('input'));
  }, text);
  await page.waitForFunction(() => document.documentElement.dataset.faults === '0', null,
                             { timeout: 10000 });
  await page.click('#run');
  const running = page.frameLocator('#kiosk');
  await page.waitForFunction(() => {
    const frame = document.getElementById('kiosk').contentWindow;
    return frame.kioskRecord && frame.kioskRecord.events.some((e) => e.event === 'key-wait-begin');
  }, null, { timeout: 60000 });
  const frame = page.frames().find((f) => f.url().includes('kiosk.html?editor=1'));
  const taken = await frame.evaluate(
      () => window.kioskRecord.events.find((e) => e.event === 'texts'));
  expect(taken && taken.used === 1 && taken.lines === 80,
         `the running kiosk reads the text: ${JSON.stringify(taken)}`);
  await running.locator('#screen').focus();
  for (const key of ['2', '1']) {
    const waits = await frame.evaluate(
        () => window.kioskRecord.events.filter((e) => e.event === 'key-wait-begin').length);
    await page.keyboard.press(key);
    await frame.waitForFunction((n) => window.kioskRecord.events.filter(
        (e) => e.event === 'key-wait-begin').length > n, waits, { timeout: 60000 });
  }
  const shot = await frame.evaluate(() => {
    const s = window.kioskRecord.shots[window.kioskRecord.shots.length - 1];
    let text = '';
    for (let p = 0; p < s.rgba.length; p += 4) {
      text += String.fromCharCode(s.rgba[p], s.rgba[p + 1], s.rgba[p + 2]);
    }
    return { screen: s.screen, rgb: btoa(text) };
  });
  const liveDiffer = h.differingPixels(Buffer.from(shot.rgb, 'base64'), tour.rgb);
  expect(shot.screen === 'GroupPage1' && liveDiffer === 0,
         `the running kiosk shows ${shot.screen} as kiosk-tour does (${liveDiffer} pixels differ)`);

  const errors = log.filter((l) => l.startsWith('page error'));
  expect(errors.length === 0, `no page errors ${errors.join('; ')}`);

  // The edited file carried into the site: the editor opens it, the kiosk page uses it.
  const folder = path.join(work, 'carried');
  fs.mkdirSync(folder);
  for (const file of fs.readdirSync(demoDir)) {
    fs.copyFileSync(path.join(demoDir, file), path.join(folder, file));
  }
  fs.writeFileSync(path.join(folder, 'booth.txt'), text);
  const carry = (from) => h.run('bash', [path.join(sourceDir, 'scripts/web-pictures.sh'), from,
                                         path.join(root, 'pictures')], { stdio: 'ignore' });
  expect(carry(folder) === 0, 'web-pictures.sh carries the folder into the site');
  const editor = await context.newPage();
  await editor.goto(`${server.url}editor.html?time=${kTime}`);
  await editor.waitForFunction(() => document.documentElement.dataset.ready === '1', null,
                               { timeout: 60000 });
  expect(await editor.evaluate(() => document.getElementById('text').value) === text,
         "the editor opens the site's texts file");
  const { page: kiosk, console: kioskLog } =
      await h.openKiosk(browser, `${server.url}kiosk.html?time=${kTime}&log=1`);
  await h.waitForEvents(kiosk, 'key-wait-begin', 1);
  const read = kioskLog.find((l) => l.includes('"event":"texts"')) || '';
  expect(read.includes('"used":1,"screens":13,"lines":80'), `the kiosk page reads it: ${read}`);

  fs.writeFileSync(path.join(folder, 'booth.txt'), text.replace('"새로 온', '"𝄞 새로 온'));
  carry(folder);
  const { page: refused } = await h.openKiosk(browser, `${server.url}kiosk.html?time=${kTime}`);
  await h.waitForEvents(refused, 'key-wait-begin', 1);
  const said = await refused.textContent('#message');
  expect(said.includes('booth.txt is refused (1 fault; the first: booth.txt:81:'),
         `the kiosk page says a faulty file is refused: ${said}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
