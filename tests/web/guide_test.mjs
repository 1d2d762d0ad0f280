// The audio guide in Chromium, through a recording stand-in for the browser's speech synthesis
// (headless Chromium has no voices): one Korean voice among others, each utterance lasting a
// little while and ending with its end event. With ?guide=1 the main menu is said in Korean
// with that voice, its lines' words in the order kiosk-tour --guide speaks them; the keypad's
// "/" stops the speech without reaching the kiosk; a short press of Enter reaches the kiosk as
// before; a long one, or a finger held as long, switches the guide off, which it says. Without
// a Korean voice the operator's line says so once; without ?guide=1 nothing is said.
//
//   node guide_test.mjs WEB_BUILD_DIR KIOSK_TOUR DEMO_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as h from './lib/harness.mjs';

const [webBuild, tour, demoDir] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

const kOff = '음성 안내를 끕니다.';

// What the headless tour says on the main menu.
const logFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-guide-')), 'tour.log');
if (h.run(tour, ['--dir', demoDir, '--log', logFile, '--time', '10:00:00', '--guide',
                 'wait=60', 'Esc']) !== 0) {
  console.log('kiosk-tour failed');
  process.exit(1);
}
const tourSaid = fs.readFileSync(logFile, 'utf8').split('\n').filter((l) => l)
    .map((l) => JSON.parse(l)).filter((e) => e.event === 'spoken').map((e) => e.text);

// The stand-in, installed before the page's scripts: it keeps what it was asked to say and
// how often it was cancelled; an utterance lasts 15 ms a character.
function fakeSpeech() {
  const record = { said: [], cancels: 0 };
  window.speechRecord = record;
  const korean = { name: 'Stand-in Korean', lang: 'ko-KR', localService: true, default: false };
  const english = { name: 'Stand-in English', lang: 'en-US', localService: true, default: true };
  class Utterance extends EventTarget {
    constructor(text) {
      super();
      Object.assign(this, { text, lang: '', voice: null, rate: 1, volume: 1 });
    }
  }
  let queue = [];
  let current = null;
  let timer = 0;
  function next() {
    if (current || queue.length === 0) return;
    current = queue.shift();
    timer = setTimeout(() => {
      const ended = current;
      current = null;
      ended.dispatchEvent(new Event('end'));
      next();
    }, current.text.length * 15);
  }
  const synth = new EventTarget();
  synth.getVoices = () => (window.noKoreanVoice ? [english] : [english, korean]);
  synth.speak = (u) => {
    record.said.push({ text: u.text, lang: u.lang, voice: u.voice && u.voice.name,
                       rate: u.rate, volume: u.volume });
    queue.push(u);
    next();
  };
  synth.cancel = () => {
    record.cancels += 1;
    clearTimeout(timer);
    for (const u of current ? [current, ...queue] : queue) u.dispatchEvent(new Event('error'));
    current = null;
    queue = [];
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
  window.SpeechSynthesisUtterance = Utterance;
}

const root = h.stageSite(webBuild);
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
let failed = false;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failed = true;
}
const record = (page) => page.evaluate(() => window.speechRecord);
const events = (page, name) =>
  page.evaluate((n) => window.kioskRecord.events.filter((e) => e.event === n), name);
async function open(query, { korean = true } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 },
                                             hasTouch: true });
  if (!korean) await context.addInitScript(() => { window.noKoreanVoice = true; });
  await context.addInitScript(fakeSpeech);
  await context.addInitScript(h.recordInPage);
  const page = await context.newPage();
  await page.goto(`${server.url}kiosk.html?time=10:00:00${query}`);
  return page;
}
try {
  check(tourSaid.length >= 5, `the tour says ${tourSaid.length} lines on the main menu`);

  // Said in order, in Korean, at the guide's default speed and volume.
  let page = await open('&guide=1');
  await page.waitForFunction((n) => window.speechRecord.said.length >= n, tourSaid.length,
                             { timeout: 60000 });
  let said = (await record(page)).said;
  console.log('said: ' + JSON.stringify(said.map((s) => s.text)));
  check(JSON.stringify(said.map((s) => s.text)) === JSON.stringify(tourSaid),
        'the main menu is said as the tour says it');
  check(said.every((s) => s.lang === 'ko-KR' && s.voice === 'Stand-in Korean' &&
                          s.rate === 1 && s.volume === 1),
        'in ko-KR with the Korean voice, rate 1, volume 1');
  check(await page.evaluate(() => document.getElementById('message').textContent === ''),
        'nothing on the operator line');

  // A short press of Enter reaches the kiosk, and the guide stays on.
  await page.waitForTimeout(3000);  // the last line is over
  const reads = (await events(page, 'key-read')).length;
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => window.kioskRecord.events
                                 .filter((e) => e.event === 'key-read').length > n, reads);
  const enter = (await events(page, 'key-read')).slice(reads);
  check(enter.length === 1 && enter[0].code === 13, `short Enter read as ${JSON.stringify(enter)}`);
  check((await events(page, 'guide')).length === 0, 'and the guide not switched');

  // A long press switches it off and says so, and the kiosk reads no key.
  const before = await record(page);
  const readsBefore = (await events(page, 'key-read')).length;
  await page.keyboard.down('Enter');
  await page.waitForTimeout(2100);
  await page.keyboard.up('Enter');
  await page.waitForTimeout(500);
  const after = await record(page);
  const switched = await events(page, 'guide');
  check(switched.length === 1 && switched[0].on === 0, `long Enter: ${JSON.stringify(switched)}`);
  check(after.said.length === before.said.length + 1 && after.said.at(-1).text === kOff &&
            after.cancels > before.cancels,
        `said "${after.said.at(-1).text}" after a cancel`);
  check((await events(page, 'key-read')).length === readsBefore, 'no key for the kiosk');
  // Off, Enter is the kiosk's again and nothing more is said.
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1000);
  check((await record(page)).said.length === after.said.length &&
            (await events(page, 'key-read')).length === readsBefore + 1,
        'then Enter reaches the kiosk with nothing said');
  await page.context().close();

  // The keypad's "/" stops the speech while a line is said, and is not the kiosk's.
  page = await open('&guide=1');
  await page.waitForFunction(() => window.speechRecord.said.length >= 1, null, { timeout: 60000 });
  const cancelsBefore = (await record(page)).cancels;
  await page.keyboard.press('NumpadDivide');
  await page.waitForTimeout(300);
  check((await record(page)).cancels > cancelsBefore, '"/" cancels the speech');
  await h.waitForEvents(page, 'key-wait-begin', 1);
  check((await events(page, 'key-read')).length === 0, 'and the kiosk reads no key');
  await page.context().close();

  // A finger held two seconds switches it too, and types no key.
  page = await open('&guide=1');
  await page.waitForFunction((n) => window.speechRecord.said.length >= n, tourSaid.length,
                             { timeout: 60000 });
  const touch = await page.context().newCDPSession(page);
  const finger = [{ x: 640, y: 480, id: 1 }];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger });
  await page.waitForTimeout(2100);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(500);
  const touched = await events(page, 'guide');
  check(touched.length === 1 && touched[0].on === 0 &&
            (await record(page)).said.at(-1).text === kOff &&
            (await events(page, 'key-read')).length === 0,
        `a finger held: ${JSON.stringify(touched)}, no key read`);
  await page.context().close();

  // Without a Korean voice the operator's line says so once.
  page = await open('&guide=1', { korean: false });
  await h.waitForEvents(page, 'key-wait-begin', 1);
  await page.waitForTimeout(1500);
  const told = await page.evaluate(() => document.getElementById('message').textContent);
  console.log('without a Korean voice the page says ' + JSON.stringify(told));
  check(told.split('no Korean voice').length === 2, 'the operator is told once');
  await page.context().close();

  // Without ?guide=1 the main menu says nothing.
  page = await open('');
  await h.waitForEvents(page, 'key-wait-begin', 1);
  await page.waitForTimeout(1000);
  check((await record(page)).said.length === 0, 'without ?guide=1 nothing is said');
  await page.context().close();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
