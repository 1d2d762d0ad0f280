// The web host's figures in Chromium, each beside its peer measured in the same run (run by
// scripts/web-figures.sh, which gives the site and the X display), at a 640 x 480 and a
// 1280 x 960 window:
//   - first frame: milliseconds from navigation to the kiosk's first frame and first
//     picture, and to a trivial page's first whole-canvas put, in a Chromium with no DevTools
//     attached (median of 15 loads, first_frames.mjs), and the same first frames in the
//     Playwright-driven browser of the other figures (median of 5 loads), whose DevTools
//     make every fetching or wasm page dearer than it is for a visitor;
//   - still: Chromium's CPU (share of a core, all its processes) and wake-ups a second (its
//     threads' context switches) on a sub-menu, beside a blank page (and beside the baseline
//     build's sub-menu when one is given);
//   - snow: the same on the main menu, beside a trivial page that puts a whole 640 x 480
//     canvas every animation frame (and beside the baseline build's main menu when given); the page's timer and animation-frame callbacks a second
//     and per changed frame; the cadence of the changed frames;
//   - hidden: the kiosk's CPU and wake-ups while its tab is behind another, beside a blank
//     tab behind another, and how long a page's hold lasts around the hidden spell (it goes
//     on where it was);
//   - tone start: milliseconds from the module's tone call to the first rendered buffer that
//     holds the tone (an AnalyserNode polled every 2 ms), for the first beep (after silence)
//     and the second (right after it), beside a baseline build when one is given.
// Alternating windows of SECONDS (default 10) each, two of each; KIOSK_FIGURES_PARTS picks
// some of the figures (first,still,snow,hidden,tone).
//
//   node scripts/web_figures.mjs SITE_DIR [BASELINE_SITE_DIR] [SECONDS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as h from '../tests/web/lib/harness.mjs';
import {firstFramesOnTheirOwn} from './first_frames.mjs';
import {chromium} from '../tests/web/node_modules/playwright-core/index.mjs';

const [site, baseline, secondsArg] = process.argv.slice(2);
const windowMs = Number(secondsArg || 10) * 1000;
// Which figures (KIOSK_FIGURES_PARTS: first,still,snow,hidden,tone; all by default).
const parts =
    new Set((process.env.KIOSK_FIGURES_PARTS || 'first,still,snow,hidden,tone').split(','));
const ticks = 100;  // USER_HZ, the unit of /proc's CPU times

const kBlank = '<!doctype html><html><body style="margin:0;background:#000"></body></html>';
// As the kiosk's page lays out its canvas: whole steps of 640 x 480.
const kTrivial = `<!doctype html><html><body style="margin:0;background:#000;display:flex;
align-items:center;justify-content:center;height:100vh;overflow:hidden">
<canvas id="c" width="640" height="480" style="image-rendering:pixelated"></canvas><script>
const canvas = document.getElementById('c');
const steps = Math.max(1, Math.floor(Math.min(innerWidth / 640, innerHeight / 480)));
canvas.style.width = 640 * steps + 'px';
canvas.style.height = 480 * steps + 'px';
const context = canvas.getContext('2d', { alpha: false });
const image = new ImageData(640, 480);
window.stats = { firstFrame: null, frames: 0 };
let n = 0;
function frame() {
  const pixels = new Uint32Array(image.data.buffer);
  pixels.fill(0xff000000 | (n++ & 0xff));
  context.putImageData(image, 0, 0);
  if (stats.firstFrame === null) stats.firstFrame = performance.now();
  stats.frames += 1;
  requestAnimationFrame(frame);
}
frame();
</script></body></html>`;

// CPU seconds and context switches of everything pid started (Chromium, for this script).
function treeUse(pid) {
  const parent = new Map();
  const entries = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(entry), Number(fields[1]));
      entries.push([Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks]);
    } catch {
      // gone meanwhile
    }
  }
  let cpu = 0;
  let switches = 0;
  for (const [p, seconds] of entries) {
    if (p === pid) continue;
    let q = p;
    while (q > 1 && q !== pid) q = parent.get(q);
    if (q !== pid) continue;
    cpu += seconds;
    try {
      for (const task of fs.readdirSync(`/proc/${p}/task`)) {
        const status = fs.readFileSync(`/proc/${p}/task/${task}/status`, 'utf8');
        for (const m of status.matchAll(/^(?:non)?voluntary_ctxt_switches:\s+(\d+)/gm)) {
          switches += Number(m[1]);
        }
      }
    } catch {
      // gone meanwhile
    }
  }
  return {cpu, switches};
}

// Share of a core and wake-ups a second over one window, with the page's callbacks then
// (read by evaluate, a page's or a tab's).
async function use(page, evaluate = (f) => page.evaluate(f)) {
  const start = treeUse(process.pid);
  const callbacks0 = await evaluate(() => window.callbacks);
  const t0 = performance.now();
  await new Promise((resolve) => setTimeout(resolve, windowMs));
  const seconds = (performance.now() - t0) / 1000;
  const end = treeUse(process.pid);
  const callbacks = (await evaluate(() => window.callbacks)) - callbacks0;
  return {
    cpu: (end.cpu - start.cpu) / seconds,
    wakeups: (end.switches - start.switches) / seconds,
    callbacks: callbacks / seconds
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
const round = (x, digits = 3) => Number(x.toPrecision(digits));

// The site, a blank page and a trivial page, and the baseline build in a folder of its own.
const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-figures-'));
fs.cpSync(site, path.join(root, 'site'), {recursive: true});
if (baseline) fs.cpSync(baseline, path.join(root, 'baseline'), {recursive: true});
fs.writeFileSync(path.join(root, 'blank.html'), kBlank);
fs.writeFileSync(path.join(root, 'trivial.html'), kTrivial);
const server = await h.serve(root);
const browser = await chromium.launch({
  executablePath: h.chromiumPath(),
  headless: false,
  args: [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'
  ],
});

function recordWaits() {
  window.kioskWaits = 0;
  window.addEventListener('kiosk-event', (event) => {
    if (event.detail.name === 'key-wait-begin') window.kioskWaits += 1;
  });
}

// A tab that the browser hides when another tab of its window is in front (Playwright's own
// pages are always shown), driven through the DevTools protocol.
async function openTab(url) {
  const cdp = await browser.newBrowserCDPSession();
  const {browserContextId} = await cdp.send('Target.createBrowserContext');
  const {targetId} = await cdp.send(
      'Target.createTarget', {url: 'about:blank', browserContextId, newWindow: true});
  const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: false});
  let id = 0;
  const pending = new Map();
  cdp.on('Target.receivedMessageFromTarget', (event) => {
    const message = JSON.parse(event.message);
    if (pending.has(message.id)) {
      pending.get(message.id)(message);
      pending.delete(message.id);
    }
  });
  const call = (method, params = {}) => new Promise((resolve) => {
    pending.set(++id, resolve);
    cdp.send(
        'Target.sendMessageToTarget', {sessionId, message: JSON.stringify({id, method, params})});
  });
  const evaluate = async (f) =>
      (await call('Runtime.evaluate', {expression: `(${f})()`, returnByValue: true}))
          .result.result.value;
  const until = async (f) => {
    while (!(await evaluate(f))) await new Promise((resolve) => setTimeout(resolve, 20));
  };
  const key = async (code, text) => {
    const common = {code, key: text, windowsVirtualKeyCode: text.charCodeAt(0)};
    await call('Input.dispatchKeyEvent', {type: 'keyDown', text, ...common});
    await call('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
  };
  let front = null;
  const hide = async () => {
    ({targetId: front} = await cdp.send(
         'Target.createTarget', {url: 'about:blank', browserContextId, newWindow: false}));
  };
  const show = async () => {
    await cdp.send('Target.closeTarget', {targetId: front});
    await cdp.send('Target.activateTarget', {targetId});
  };
  await call('Page.enable');
  await call('Page.addScriptToEvaluateOnNewDocument', {source: `(${h.countCallbacks})();`});
  await call('Page.addScriptToEvaluateOnNewDocument', {source: `(${recordWaits})();`});
  await call('Page.navigate', {url});
  const close = () => cdp.send('Target.disposeBrowserContext', {browserContextId});
  return {evaluate, until, key, hide, show, close};
}

async function open(viewport, file, setup) {
  const context = await browser.newContext({viewport});
  const page = await context.newPage();
  await page.addInitScript(h.countCallbacks);
  await page.addInitScript(() => {
    window.kioskWaits = 0;
    window.addEventListener('kiosk-event', (event) => {
      if (event.detail.name === 'key-wait-begin') window.kioskWaits += 1;
    });
  });
  if (setup) await page.addInitScript(setup);
  await page.goto(`${server.url}${file}`);
  return page;
}

// A new window settles (its first paints, the browser's own start-up work) before it is
// measured, as the kiosk's has by the time its screen is reached.
async function settled(opening) {
  const page = await opening;
  await page.waitForTimeout(3000);
  return page;
}

const kiosk = (build = 'site') => `${build}/kiosk.html?time=10:00:00&exit=stay`;
const waits = (page, n) => page.waitForFunction((c) => window.kioskWaits >= c, n, {timeout: 30000});

// Alternating windows: each of pages measured once per round, two rounds.
async function alternate(openers) {
  const results = openers.map(() => []);
  for (let round = 0; round < 2; ++round) {
    for (let i = 0; i < openers.length; ++i) {
      const page = await openers[i]();
      const frames0 = await page.evaluate(() => (window.Module?.kiosk ?? window).stats?.frames);
      const figures = await use(page);
      const frames1 = await page.evaluate(() => (window.Module?.kiosk ?? window).stats?.frames);
      figures.frames = (frames1 - frames0) / (windowMs / 1000);
      results[i].push(figures);
      await page.context().close();
    }
  }
  return results.map((runs) => ({
                       cpuPercent: round(100 * mean(runs.map((r) => r.cpu))),
                       wakeupsPerSecond: round(mean(runs.map((r) => r.wakeups))),
                       callbacksPerSecond: round(mean(runs.map((r) => r.callbacks))),
                       changedFramesPerSecond: round(mean(runs.map((r) => r.frames || 0))),
                     }));
}

async function toneStart(viewport, build) {
  {
    const page = await open(viewport, kiosk(build));
    await waits(page, 1);
    await page.evaluate(() => {
      const {context, output} = Module.kiosk.audio;
      const analyser = context.createAnalyser();
      analyser.fftSize = 256;
      output.connect(analyser);
      const samples = new Float32Array(analyser.fftSize);
      window.calls = [];
      window.heard = [];
      const tone = Module.kiosk.tone;
      Module.kiosk.tone = (hz) => {
        window.calls.push({hz, at: performance.now()});
        tone(hz);
      };
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        if (window.heard.length === 0 && samples.some((s) => Math.abs(s) > 0.05)) {
          window.heard.push(performance.now());
        }
      }, 2);
    });
    // A beep after silence: Ctrl+Alt+Del while the greeting menu opens.
    await page.keyboard.press('Digit1');
    await page.waitForTimeout(500);
    await page.keyboard.press('Control+Alt+Delete');
    await page.waitForTimeout(1000);
    const {calls, heard} = await page.evaluate(() => ({calls: window.calls, heard: window.heard}));
    const on = calls.find((c) => c.hz > 0);
    await page.context().close();
    return on && heard.length > 0 ? heard[0] - on.at : null;
  }
}

// Loads of the builds in turn, so that both see the same load on the machine.
async function toneStarts(viewport, builds) {
  const delays = Object.fromEntries(builds.map((build) => [build, []]));
  for (let run = 0; run < 9; ++run) {
    for (const build of builds) {
      const delay = await toneStart(viewport, build);
      if (delay !== null) delays[build].push(delay);
    }
  }
  return Object.fromEntries(
      builds.map((build) => [build === 'site' ? 'kiosk' : build, {
                   medianMs: delays[build].length ? round(median(delays[build])) : null,
                   eachMs: delays[build].map((x) => round(x))
                 }]));
}

const out = {};
try {
  // The browser's own start-up work is over before the first window is measured.
  await (await settled(open({width: 640, height: 480}, 'blank.html'))).context().close();
  for (const viewport of [{width: 640, height: 480}, {width: 1280, height: 960}]) {
    const size = `${viewport.width}x${viewport.height}`;
    const figures = {};
    // First frame: as a visitor's browser shows it (no DevTools attached), and as the
    // Playwright-driven pages of the other figures show it.
    if (parts.has('first')) {
      const pages = [kiosk(), 'trivial.html'];
      if (baseline) pages.push(kiosk('baseline'));
      const own = await firstFramesOnTheirOwn(
          {root, pages, viewport, loads: 15, chromium: h.chromiumPath()});
      const [kioskLoads, trivialLoads, baselineLoads] = pages.map((page) => own[page]);
      figures.firstFrame = {
        kioskMs: round(kioskLoads.firstMs),
        kioskPictureMs: round(kioskLoads.pictureMs),
        trivialMs: round(trivialLoads.firstMs),
        ratio: round(kioskLoads.firstMs / trivialLoads.firstMs),
        windowInside: kioskLoads.size,
      };
      if (baseline) {
        figures.firstFrame.baselineMs = round(baselineLoads.firstMs);
        figures.firstFrame.baselineRatio = round(baselineLoads.firstMs / trivialLoads.firstMs);
      }
      const loads = {kiosk: [], trivial: [], baseline: []};
      for (let run = 0; run < 5; ++run) {
        const page = await open(viewport, kiosk());
        await page.waitForFunction(() => Module.kiosk && Module.kiosk.stats.firstFrame !== null);
        loads.kiosk.push(await page.evaluate(() => Module.kiosk.stats.firstFrame));
        await page.context().close();
        const trivial = await open(viewport, 'trivial.html');
        await trivial.waitForFunction(() => window.stats.firstFrame !== null);
        loads.trivial.push(await trivial.evaluate(() => window.stats.firstFrame));
        await trivial.context().close();
        if (baseline) {
          const old = await open(viewport, kiosk('baseline'));
          await old.waitForFunction(() => Module.kiosk && Module.kiosk.stats.firstFrame !== null);
          loads.baseline.push(await old.evaluate(() => Module.kiosk.stats.firstFrame));
          await old.context().close();
        }
      }
      figures.firstFrame.withDevTools = {
        kioskMs: round(median(loads.kiosk)),
        trivialMs: round(median(loads.trivial)),
        ratio: round(median(loads.kiosk) / median(loads.trivial)),
      };
      if (baseline) figures.firstFrame.withDevTools.baselineMs = round(median(loads.baseline));
    }

    // A screen of the kiosk (reached by reach(page) once it has opened) beside a peer page,
    // and the baseline build's same screen when given; each with its CPU ratio to the peer.
    const besidePeer = async (reach, peerFile) => {
      const screen = (build) => async () => {
        const page = await open(viewport, kiosk(build));
        await reach(page);
        await page.waitForTimeout(1000);
        return page;
      };
      const openers = [screen('site'), () => settled(open(viewport, peerFile))];
      if (baseline) openers.push(screen('baseline'));
      const [own, peer, old] = await alternate(openers);
      const ratio = (figures) => round(figures.cpuPercent / peer.cpuPercent);
      return {own, peer, cpuRatio: ratio(own), baseline: old && {...old, cpuRatio: ratio(old)}};
    };

    // Still: a sub-menu beside a blank page.
    if (parts.has('still')) {
      const {own, peer, cpuRatio, baseline: old} = await besidePeer(async (page) => {
        await waits(page, 1);
        await page.keyboard.press('Digit1');
        await waits(page, 2);
      }, 'blank.html');
      figures.still = {kiosk: own, blank: peer, cpuRatio};
      if (old) figures.still.baseline = old;
    }

    // Snow: the main menu beside the trivial page.
    if (parts.has('snow')) {
      const {own, peer, cpuRatio, baseline: old} =
          await besidePeer((page) => waits(page, 1), 'trivial.html');
      own.callbacksPerChangedFrame = round(own.callbacksPerSecond / own.changedFramesPerSecond);
      figures.snow = {kiosk: own, trivial: peer, cpuRatio};
      if (old) figures.snow.baseline = old;
    }

    // Hidden: a page's hold (20 s, then back to the main menu), the kiosk's tab behind another
    // one for one window's length.
    if (viewport.width === 640 && parts.has('hidden')) {
      const tab = await openTab(`${server.url}${kiosk()}`);
      await tab.until(() => window.kioskWaits >= 1);
      await tab.key('Digit1', '1');
      await tab.until(() => window.kioskWaits >= 2);
      await tab.key('Digit1', '1');
      await tab.until(() => window.kioskWaits >= 3);
      const holdBegan = performance.now();
      await new Promise((resolve) => setTimeout(resolve, 2000));
      await tab.hide();
      await tab.until(() => document.hidden);
      const hiddenAt = performance.now();
      const used = await use(null, tab.evaluate);
      await tab.show();
      await tab.until(() => !document.hidden);
      const shownAt = performance.now();
      await tab.until(() => window.kioskWaits >= 4);
      const holdEnded = performance.now();
      // The same hold again from the main menu, shown throughout.
      await tab.key('Digit1', '1');
      await tab.until(() => window.kioskWaits >= 5);
      await tab.key('Digit1', '1');
      await tab.until(() => window.kioskWaits >= 6);
      const againBegan = performance.now();
      await tab.until(() => window.kioskWaits >= 7);
      figures.hidden = {
        cpuPercent: round(100 * used.cpu),
        wakeupsPerSecond: round(used.wakeups),
        callbacksPerSecond: round(used.callbacks),
        // Resumed where it was, the hold lasts its whole length outside the hidden spell.
        holdSecondsBeforeHidden: round((hiddenAt - holdBegan) / 1000),
        hiddenSeconds: round((shownAt - hiddenAt) / 1000),
        holdSecondsAfterShown: round((holdEnded - shownAt) / 1000),
        holdSecondsNeverHidden: round((performance.now() - againBegan) / 1000),
      };
      await tab.close();
      const blankTab = await openTab(`${server.url}blank.html`);
      await new Promise((resolve) => setTimeout(resolve, 3000));
      await blankTab.hide();
      await blankTab.until(() => document.hidden);
      const peer = await use(null, blankTab.evaluate);
      figures.hidden.blank = {
        cpuPercent: round(100 * peer.cpu),
        wakeupsPerSecond: round(peer.wakeups)
      };
      await blankTab.close();
    }

    // Tone start, beside the baseline build.
    if (parts.has('tone')) {
      figures.toneStart = await toneStarts(viewport, baseline ? ['site', 'baseline'] : ['site']);
    }
    out[size] = figures;
    console.log(JSON.stringify({[size]: figures}, null, 1));
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, {recursive: true, force: true});
}
