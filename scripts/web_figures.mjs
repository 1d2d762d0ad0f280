// The web host's figures in Chromium, printed as JSON (run by scripts/web-figures.sh, which
// gives the site and the X display): page load to the first frame and the first picture,
// the frame cadence while snow falls on the main menu, Chromium's CPU on the main menu
// (snow) and on a sub-menu (nothing moves).
//
//   node scripts/web_figures.mjs SITE_DIR
import fs from 'node:fs';

import * as h from '../tests/web/lib/harness.mjs';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';

const [site] = process.argv.slice(2);
const ticks = 100;  // USER_HZ, the unit of /proc's CPU times

// CPU seconds of everything pid started (Chromium's processes, for this script), not pid.
function treeCpu(pid) {
  const parent = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(entry), Number(fields[1]));
      cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [p, seconds] of cpu) {
    if (p === pid) continue;
    for (let q = p; q > 1; q = parent.get(q)) {
      if (q === pid) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

async function cpuShare(pid, ms) {
  const start = treeCpu(pid);
  const t0 = performance.now();
  await new Promise((resolve) => setTimeout(resolve, ms));
  return (treeCpu(pid) - start) / ((performance.now() - t0) / 1000);
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

const server = await h.serve(site);
const browser = await chromium.launch({
  executablePath: h.chromiumPath(),
  headless: false,
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
         '--window-size=660,560'],
});
const pid = process.pid;
const figures = {};
try {
  const loads = [];
  for (let run = 0; run < 5; ++run) {
    const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
    const page = await context.newPage();
    await page.goto(`${server.url}kiosk.html?time=10:00:00`);
    await page.waitForFunction(() => Module.kiosk && Module.kiosk.stats.firstPicture !== null);
    loads.push(await page.evaluate(() => Module.kiosk.stats));
    await context.close();
  }
  const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
  figures.firstFrameMs = median(loads.map((s) => s.firstFrame));
  figures.firstPictureMs = median(loads.map((s) => s.firstPicture));

  const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.kioskWaits = 0;
    window.addEventListener('kiosk-event', (event) => {
      if (event.detail.name === 'key-wait-begin') window.kioskWaits += 1;
    });
  });
  await page.goto(`${server.url}kiosk.html?time=10:00:00`);
  await page.waitForFunction(() => window.kioskWaits >= 1, null, { timeout: 30000 });
  await page.evaluate(() => {
    window.frameTimes = [];
    Module.kiosk.stats.onFrame = (now) => window.frameTimes.push(now);
  });
  figures.cpuSnow = await cpuShare(pid, 10000);
  const times = await page.evaluate(() => window.frameTimes);
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  figures.snowFrames = times.length;
  figures.snowCadenceMs = { p50: percentile(gaps, 50), p95: percentile(gaps, 95),
                            max: gaps[gaps.length - 1] };
  await page.keyboard.press('Digit1');
  await page.waitForFunction(() => window.kioskWaits >= 2, null, { timeout: 30000 });
  await page.waitForTimeout(500);
  figures.cpuStatic = await cpuShare(pid, 10000);
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures));
