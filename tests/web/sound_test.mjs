// The speaker in Chromium: Ctrl+Alt+Del away from the main menu's wait beeps twice, and an
// AnalyserNode on the page's sound output hears 3000 Hz and then 5000 Hz, each for about
// 100 ms. The page's audio graph is suspended while the speaker is silent, before the beeps
// and again after them.
//
//   node sound_test.mjs WEB_BUILD_DIR
import fs from 'node:fs';

import * as h from './lib/harness.mjs';

const [webBuild] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

// Listens to the page's output from now on: every few milliseconds the loudest frequency
// (with a parabola through the peak's bins) and when it was heard, in the audio clock.
function listen() {
  const { context, output } = Module.kiosk.audio;
  const analyser = context.createAnalyser();
  analyser.fftSize = 512;
  analyser.smoothingTimeConstant = 0;
  output.connect(analyser);
  const bins = new Float32Array(analyser.frequencyBinCount);
  const binHz = context.sampleRate / analyser.fftSize;
  window.heard = [];
  window.listening = setInterval(() => {
    analyser.getFloatFrequencyData(bins);
    let peak = 1;
    for (let i = 2; i < bins.length - 1; ++i) if (bins[i] > bins[peak]) peak = i;
    const [a, b, c] = [bins[peak - 1], bins[peak], bins[peak + 1]];
    const shift = (a - c) / (2 * (a - 2 * b + c)) || 0;
    window.heard.push({ at: context.currentTime * 1000, hz: (peak + shift) * binHz, db: b });
  }, 2);
}

// Stretches of at least two samples louder than -40 dB, with their mean frequency. The audio
// clock moves in steps of one rendered buffer, so a stretch lasts from its first step to one
// step past its last.
function tones(heard) {
  const steps = [];
  for (let i = 1; i < heard.length; ++i) {
    if (heard[i].at > heard[i - 1].at) steps.push(heard[i].at - heard[i - 1].at);
  }
  steps.sort((x, y) => x - y);
  const step = steps.length > 0 ? steps[steps.length >> 1] : 0;
  const out = [];
  let current = null;
  for (const sample of heard) {
    if (sample.db > -40) {
      if (!current) {
        current = { from: sample.at, to: sample.at, hz: [] };
        out.push(current);
      }
      current.to = sample.at;
      current.hz.push(sample.hz);
    } else {
      current = null;
    }
  }
  return out.filter((t) => t.hz.length >= 2).map((t) => ({
    hz: t.hz.reduce((x, y) => x + y, 0) / t.hz.length,
    ms: t.to - t.from + step,
  }));
}

const root = h.stageSite(webBuild);
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
let failed = false;
try {
  const { page } = await h.openKiosk(browser, `${server.url}kiosk.html?time=10:00:00`);
  await h.waitForEvents(page, 'key-wait-begin', 1);
  const state = () => page.evaluate(() => Module.kiosk.audio.context.state);
  const before = await state();
  if (before !== 'suspended') {
    console.log(`the page's audio context is ${before} while the speaker is silent`);
    failed = true;
  }
  await page.evaluate(listen);
  // The greeting menu is still opening half a second after its key: no wait for a key is
  // under way, so Ctrl+Alt+Del beeps.
  await page.keyboard.press('Digit1');
  await page.waitForTimeout(500);
  await page.keyboard.press('Control+Alt+Delete');
  await h.waitForEvents(page, 'beep', 2);
  await page.waitForTimeout(400);
  const heard = tones(await page.evaluate(() => window.heard));
  await page.waitForTimeout(1000);
  const after = await state();
  if (after !== 'suspended') {
    console.log(`the page's audio context is ${after} a second after the beeps`);
    failed = true;
  }
  console.log('heard: ' + heard.map((t) => `${t.hz.toFixed(0)} Hz for ${t.ms.toFixed(0)} ms`)
                               .join(', '));
  const want = [3000, 5000];
  if (heard.length !== want.length) failed = true;
  want.forEach((hz, i) => {
    const tone = heard[i];
    // One bin (94 Hz at 48 kHz) either way; a tone starts and ends on the audio clock's
    // steps (about 10 ms), and is seen to within one more.
    if (!tone || Math.abs(tone.hz - hz) > 94 || Math.abs(tone.ms - 100) > 25) {
      console.log(`tone ${i + 1}: want ${hz} Hz for about 100 ms`);
      failed = true;
    }
  });
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
