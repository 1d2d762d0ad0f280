// The page's view in Chromium: the screen filling a window smaller than 640 x 480 by area, so
// that every stroke of the title's Hangul stays (a nearest-pixel shrink, which the page did
// before, loses some); a high-density screen (device pixel ratio 2) showing the tour's
// pixels exactly; F9's magnified view showing them at twice the full scale, and F9 again the
// whole screen.
//
//   node view_test.mjs WEB_BUILD_DIR KIOSK_TOUR DEMO_DIR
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

const kTime = '10:00:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-view-'));
const shotsDir = path.join(work, 'shots');
if (h.run(tourProgram, ['--dir', demoDir, '--shots', shotsDir, '--time', kTime, 'Esc']) !== 0) {
  console.log('kiosk-tour failed');
  process.exit(1);
}
const menu = h.readPngRgb(path.join(shotsDir, '001-MainMenu.png'));
const at = (img, x, y) => {
  const i = (y * img.width + x) * 3;
  return [img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]];
};
// The title line's rows, and the snow box (which moves) left out of exact comparisons.
const kTitle = { y1: 0, y2: 36 };
const inSnow = (x, y) => x >= 160 && x <= 472 && y >= 280 && y <= 350;

// The canvas and where the screen is on it, at the main menu's wait.
async function canvasAtMenu(page) {
  await h.waitForEvents(page, 'key-wait-begin', 1);
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let k = 0; k < data.length; k += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(k, k + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, rgba: btoa(text),
             view: Module.kiosk.view };
  });
}

function decode(shot) {
  return { ...shot, rgba: Buffer.from(shot.rgba, 'base64') };
}

// The screen pixel (x, y) as the canvas shows it, averaged over the area it covers there.
function areaBack(c, x, y) {
  const v = c.view, sx = v.width / v.screenWidth, sy = v.height / v.screenHeight;
  const left = v.x + x * sx, right = left + sx, top = v.y + y * sy, bottom = top + sy;
  const sum = [0, 0, 0];
  let area = 0;
  for (let cy = Math.floor(top); cy < bottom; ++cy) {
    const hgt = Math.min(bottom, cy + 1) - Math.max(top, cy);
    for (let cx = Math.floor(left); cx < right; ++cx) {
      const a = hgt * (Math.min(right, cx + 1) - Math.max(left, cx));
      const i = (cy * c.width + cx) * 4;
      for (let k = 0; k < 3; ++k) sum[k] += a * c.rgba[i + k];
      area += a;
    }
  }
  return sum.map((s) => s / area);
}

// How far each white stroke pixel of the title comes back toward white from its panel, at
// worst, for a way of reading the screen back.
function weakestStroke(back) {
  const panel = at(menu, 2, 2);
  let weakest = 1;
  for (let y = kTitle.y1; y <= kTitle.y2; ++y) {
    for (let x = 0; x < 640; ++x) {
      const want = at(menu, x, y);
      if (want[0] !== 255 || want[1] !== 255 || want[2] !== 255) continue;
      const got = back(x, y);
      const toward = (got[0] + got[1] + got[2] - panel[0] - panel[1] - panel[2]) /
                     (765 - panel[0] - panel[1] - panel[2]);
      weakest = Math.min(weakest, toward);
    }
  }
  return weakest;
}

const root = h.stageSite(webBuild);
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
const url = `${server.url}kiosk.html?time=${kTime}`;
let failed = false;
function expect(ok, text) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${text}`);
  if (!ok) failed = true;
}
try {
  {
    // 600 x 450: every stroke keeps at least a third of its light, read back by area.
    const { page } = await h.openKiosk(browser, url, { width: 600, height: 450 });
    const c = decode(await canvasAtMenu(page));
    expect(c.width === 600 && c.height === 450 && c.view.width === 600 && c.view.height === 450,
           `the canvas is the window's 600 x 450 and the screen fills it (${c.width} x ${c.height})`);
    const ours = weakestStroke((x, y) => areaBack(c, x, y));
    expect(ours >= 1 / 3, `the weakest stroke of the title keeps ${ours.toFixed(2)} of its light`);
    // The same screen shrunk by the nearest pixel, as before: some stroke is lost.
    const nearest = (x, y) => {
      const sx = Math.min(639, Math.floor(((Math.floor(x * 600 / 640) + 0.5) * 640) / 600));
      const sy = Math.min(479, Math.floor(((Math.floor(y * 450 / 480) + 0.5) * 480) / 450));
      return at(menu, sx, sy);
    };
    const before = weakestStroke(nearest);
    expect(before < 1 / 3, `a nearest-pixel shrink keeps only ${before.toFixed(2)} of some stroke`);
    // Away from the snow, the screen read back stays close to the program's.
    let error = 0, count = 0;
    for (let y = 0; y < 480; y += 3) {
      for (let x = 0; x < 640; x += 3) {
        if (inSnow(x, y)) continue;
        const got = areaBack(c, x, y), want = at(menu, x, y);
        for (let k = 0; k < 3; ++k) error += Math.abs(got[k] - want[k]);
        count += 3;
      }
    }
    expect(error / count < 12, `mean error read back by area ${(error / count).toFixed(2)} levels`);
    await page.keyboard.press('Escape');
    expect((await h.exitStatus(page)) === 0, 'Esc ends the kiosk');
    await page.context().close();
  }
  {
    // Device pixel ratio 2 in a 640 x 480 window: 1280 x 960 canvas pixels, each screen pixel
    // a block of 2 x 2 of its own colour.
    const { page } = await h.openKiosk(browser, url, { width: 640, height: 480, ratio: 2 });
    const c = decode(await canvasAtMenu(page));
    expect(c.width === 1280 && c.height === 960, `the canvas is ${c.width} x ${c.height}`);
    let differ = 0;
    for (let y = 0; y < 960; ++y) {
      for (let x = 0; x < 1280; ++x) {
        if (inSnow(x >> 1, y >> 1)) continue;
        const want = at(menu, x >> 1, y >> 1), i = (y * 1280 + x) * 4;
        if (c.rgba[i] !== want[0] || c.rgba[i + 1] !== want[1] || c.rgba[i + 2] !== want[2]) {
          ++differ;
        }
      }
    }
    expect(differ === 0, `${differ} canvas pixels differ from the tour's screen doubled`);
    await page.keyboard.press('Escape');
    expect((await h.exitStatus(page)) === 0, 'Esc ends the kiosk');
    await page.context().close();
  }
  {
    // F9 at 1280 x 960: the view is 2560 x 1920, each screen pixel a block of 4 x 4 of its
    // own colour where the canvas shows it; F9 again, the whole screen.
    const { page } = await h.openKiosk(browser, url, { width: 1280, height: 960 });
    await canvasAtMenu(page);
    await page.keyboard.press('F9');
    await page.waitForFunction(() => Module.kiosk.view.width === 2560, null, { timeout: 10000 });
    const c = decode(await canvasAtMenu(page));
    const v = c.view;
    expect(v.x <= 0 && v.y <= 0 && v.x + v.width >= 1280 && v.y + v.height >= 960,
           `the magnified view covers the canvas (${v.x}, ${v.y}, ${v.width} x ${v.height})`);
    let differ = 0, shown = 0;
    for (let y = 0; y < 960; ++y) {
      for (let x = 0; x < 1280; ++x) {
        const sx = Math.floor((x - v.x) / 4), sy = Math.floor((y - v.y) / 4);
        if (inSnow(sx, sy)) continue;
        const want = at(menu, sx, sy), i = (y * 1280 + x) * 4;
        ++shown;
        if (c.rgba[i] !== want[0] || c.rgba[i + 1] !== want[1] || c.rgba[i + 2] !== want[2]) {
          ++differ;
        }
      }
    }
    expect(shown > 0 && differ === 0, `${differ} of ${shown} magnified pixels differ`);
    await page.keyboard.press('F9');
    await page.waitForFunction(() => Module.kiosk.view.width === 1280, null, { timeout: 10000 });
    expect(true, 'F9 again shows the whole screen');
    await page.keyboard.press('Escape');
    expect((await h.exitStatus(page)) === 0, 'Esc ends the kiosk');
    await page.context().close();
  }
  {
    // Two fingers on a touch screen turn the magnifier on, and again off; neither finger's
    // touch is a tap (the first lies on the main menu's item 2, which would open it).
    const { page } = await h.openKiosk(browser, url, { width: 1280, height: 960, touch: true });
    await canvasAtMenu(page);
    const cdp = await page.context().newCDPSession(page);
    const twoFingers = async () => {
      const points = [{ x: 640, y: 340, id: 1 }, { x: 700, y: 600, id: 2 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await twoFingers();
    await page.waitForFunction(() => Module.kiosk.view.width === 2560, null, { timeout: 10000 });
    expect(true, 'a two-finger tap magnifies');
    await twoFingers();
    await page.waitForFunction(() => Module.kiosk.view.width === 1280, null, { timeout: 10000 });
    expect(true, 'a two-finger tap again shows the whole screen');
    await page.keyboard.press('Escape');
    expect((await h.exitStatus(page)) === 0, 'Esc ends the kiosk on the main menu: no tap went in');
    await page.context().close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
