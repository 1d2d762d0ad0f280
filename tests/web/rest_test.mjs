// A still sub-menu in Chromium: the page sleeps through the menu's wait instead of waking at
// every timer tick, and the guest's time is as if it had not: left alone, the menu times out
// after its 450 ticks, neither early by the wall clock nor a tick off in emulated time; a key
// that comes in the middle of the sleep is taken at the emulated moment it came.
//
//   node rest_test.mjs WEB_BUILD_DIR
import * as h from './lib/harness.mjs';

const [webBuild] = process.argv.slice(2);
const chromiumFile = h.chromiumPath();
if (!chromiumFile) {
  console.log('SKIPPED: no chromium on PATH');
  process.exit(h.SKIP);
}

const kTickMs = 65536 / 1193182 * 1000;
const kMenuTicks = 450;

// Each kiosk event's wall time.
function recordWallTimes() {
  window.wallTimes = [];
  window.addEventListener('kiosk-event', () => window.wallTimes.push(performance.now()));
}

const root = h.stageSite(webBuild);
const server = await h.serve(root);
const browser = await h.launchChromium(chromiumFile);
let failed = false;
const fail = (what) => {
  console.log(`  ${what}`);
  failed = true;
};

// The sub-menu's wait (the second of the run): its begin and end events with their indices.
async function subMenuWait(page) {
  return page.evaluate(() => {
    const events = window.kioskRecord.events;
    const begins = events.flatMap((e, i) => (e.event === 'key-wait-begin' ? [i] : []));
    const ends = events.flatMap((e, i) => (e.event === 'key-wait-end' ? [i] : []));
    const at = (i) => ({ t: events[i].t, wall: window.wallTimes[i], line: events[i] });
    return { begin: at(begins[1]), end: at(ends[1]) };
  });
}

try {
  for (const c of [{ name: 'left alone', keyAfterMs: null },
                   { name: 'a key after 3 s', keyAfterMs: 3000 }]) {
    const { page } = await h.openKiosk(browser, `${server.url}kiosk.html?time=10:00:00`);
    await page.addInitScript(h.countCallbacks);
    await page.addInitScript(recordWallTimes);
    await page.reload();
    await h.waitForEvents(page, 'key-wait-begin', 1);
    await page.keyboard.press('Digit1');
    await h.waitForEvents(page, 'key-wait-begin', 2);
    await page.waitForTimeout(500);
    const before = await page.evaluate(() => window.callbacks);
    await page.waitForTimeout(2000);
    const during = (await page.evaluate(() => window.callbacks)) - before;
    if (c.keyAfterMs !== null) {
      await page.waitForTimeout(c.keyAfterMs - 2500);
      await page.keyboard.press('Digit2');
    }
    await h.waitForEvents(page, 'key-wait-end', 2, 40000);
    const wait = await subMenuWait(page);
    const emulated = wait.end.t - wait.begin.t;
    const wall = wait.end.wall - wait.begin.wall;
    console.log(`${c.name}: ${during} callbacks in 2 s of the wait; it lasted ${emulated} ms ` +
                `emulated, ${Math.round(wall)} ms by the wall clock; ${JSON.stringify(wait.end.line)}`);
    // A wake-up a tick would be 36 callbacks.
    if (during > 4) fail('the page woke through the still wait');
    if (c.keyAfterMs === null) {
      if (wait.end.line.key !== 0) fail('the wait did not time out');
      // The wait starts between two ticks and ends on its 450th.
      if (emulated < (kMenuTicks - 1) * kTickMs - 1 || emulated > kMenuTicks * kTickMs + 1) {
        fail(`the time-out came after ${emulated} ms, not ${kMenuTicks} ticks`);
      }
      // The wall clock's begin is when the page heard of it, which a busy guest may delay:
      // a margin for that, far less than a sleep that ran past the ticks would gain.
      if (wall < emulated - 250) fail('the time-out came early by the wall clock');
    } else {
      if (wait.end.line.key !== 50) fail('the key did not end the wait');
      if (Math.abs(emulated - wall) > 250) fail('the key was not taken when it came');
    }
    await page.context().close();
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
