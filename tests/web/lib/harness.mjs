// What the web tests share: the site of a web build served from 127.0.0.1, Debian's
// Chromium started headless on a fresh profile, the kiosk page opened with its events kept.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

// Exit status CTest takes as "skipped" (SKIP_RETURN_CODE).
export const SKIP = 77;

export function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // not here
    }
  }
  return null;
}

export function chromiumPath() {
  return process.env.KIOSK_CHROMIUM || findOnPath('chromium');
}

// The files of a web build and, optionally, folders of pictures beside them, in a fresh
// temporary folder laid out as the site.
export function stageSite(webBuild, folders = {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-web-'));
  for (const name of ['kiosk.html', 'kiosk.js', 'kiosk.wasm']) {
    fs.copyFileSync(path.join(webBuild, name), path.join(root, name));
  }
  fs.cpSync(path.join(webBuild, 'demo'), path.join(root, 'demo'), { recursive: true });
  for (const [folder, files] of Object.entries(folders)) {
    fs.mkdirSync(path.join(root, folder));
    for (const [name, data] of Object.entries(files)) {
      fs.writeFileSync(path.join(root, folder, name), data);
    }
  }
  return root;
}

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json',
};

// A plain static server of root on 127.0.0.1 and a port of the system's choosing. Each
// file's length is in its response's Content-Length, as a static server gives it, but under
// the folders named in chunked, whose files come in chunks of unsaid length. routes maps a
// path to a handler of its requests (request, response) in place of a file; transform
// (file, data) gives what is sent of a file's data.
export function serve(root, { chunked = [], routes = {}, transform = (file, data) => data } = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (Object.hasOwn(routes, url.pathname)) {
      routes[url.pathname](request, response);
      return;
    }
    const file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, read) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const data = transform(file, read);
      const type = kTypes[path.extname(file)] || 'application/octet-stream';
      const inChunks = chunked.some((folder) => url.pathname.startsWith(`/${folder}/`));
      response.writeHead(200, inChunks ? { 'Content-Type': type }
                                       : { 'Content-Type': type, 'Content-Length': data.length });
      if (!inChunks) {
        response.end(data);
        return;
      }
      const kChunk = 65536;
      for (let at = 0; at < data.length; at += kChunk) {
        response.write(data.subarray(at, at + kChunk));
      }
      response.end();
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

export async function launchChromium(executablePath) {
  return chromium.launch({
    executablePath,
    headless: true,
    args: [
      '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
    ],
  });
}

// Kept in the page from its start: every event of the kiosk, and at each key wait the screen
// as the canvas shows it then (each screen pixel read at its place on the canvas), with the
// name of the screen the tour would give it.
// In the page (an init script): counts the timer and animation-frame callbacks it asks for,
// in window.callbacks.
export function countCallbacks() {
  window.callbacks = 0;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = function(...args) {
      window.callbacks += 1;
      return original.apply(this, args);
    };
  }
}

export function recordInPage() {
  window.kioskRecord = { events: [], shots: [], screen: 'Start', beforeNotice: '' };
  window.addEventListener('kiosk-event', (event) => {
    const record = window.kioskRecord;
    const line = JSON.parse(event.detail.line);
    record.events.push(line);
    if (line.event === 'screen') record.screen = line.name;
    if (line.event === 'notice' && line.phase === 'shown') {
      record.beforeNotice = record.screen;
      record.screen = 'WarmBootNotice';
    }
    if (line.event === 'notice' && line.phase === 'cleared') record.screen = record.beforeNotice;
    if (line.event === 'key-wait-begin' && window.kioskRecordShots) {
      const canvas = document.getElementById('screen');
      const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const v = Module.kiosk.view;
      const rgba = new Uint8ClampedArray(v.screenWidth * v.screenHeight * 4);
      for (let y = 0; y < v.screenHeight; ++y) {
        const cy = Math.floor(v.y + ((y + 0.5) * v.height) / v.screenHeight);
        for (let x = 0; x < v.screenWidth; ++x) {
          const cx = Math.floor(v.x + ((x + 0.5) * v.width) / v.screenWidth);
          const from = (cy * canvas.width + cx) * 4, to = (y * v.screenWidth + x) * 4;
          for (let k = 0; k < 4; ++k) rgba[to + k] = all[from + k];
        }
      }
      record.shots.push({ screen: record.screen, width: v.screenWidth, height: v.screenHeight,
                          rgba });
    }
  });
}

export async function openKiosk(browser, url,
                                { shots = false, width = 1280, height = 960, ratio = 1,
                                  touch = false } = {}) {
  const context = await browser.newContext({ viewport: { width, height },
                                             deviceScaleFactor: ratio, hasTouch: touch });
  const page = await context.newPage();
  await page.addInitScript(recordInPage);
  if (shots) await page.addInitScript(() => { window.kioskRecordShots = true; });
  const console = [];
  page.on('console', (message) => console.push(message.text()));
  page.on('pageerror', (error) => console.push('page error: ' + error.message));
  await page.goto(url);
  return { page, console };
}

// Waits until the kiosk has logged count events of the given kind.
export async function waitForEvents(page, name, count, timeout = 60000) {
  await page.waitForFunction(
      ([n, c]) => window.kioskRecord.events.filter((e) => e.event === n).length >= c,
      [name, count], { timeout, polling: 5 });
}

export async function exitStatus(page, timeout = 60000) {
  await page.waitForFunction(() => document.documentElement.dataset.exitStatus !== undefined,
                             null, { timeout });
  return Number(await page.evaluate(() => document.documentElement.dataset.exitStatus));
}

// Runs a program and returns its status; its output goes to ours.
export function run(program, args, options = {}) {
  const result = spawnSync(program, args, { stdio: 'inherit', ...options });
  return result.status;
}

// The keys of the tour script as Playwright presses them.
export function playwrightKey(name) {
  const named = { Esc: 'Escape', Space: 'Space', Enter: 'Enter', 'Ctrl+Alt+Del': 'Control+Alt+Delete' };
  return named[name] || name;
}

// Types script into the page as the tour types it into the headless host: each key once the
// kiosk has begun one more wait for a key, "wait=SECONDS" that long after the key before;
// "tap=X,Y" clicks the canvas over the screen pixel (X, Y).
export async function typeScript(page, script) {
  let waits = 0;
  let timed = false;
  for (const entry of script) {
    if (entry.startsWith('wait=')) {
      await new Promise((resolve) => setTimeout(resolve, Number(entry.slice(5)) * 1000));
      timed = true;
      continue;
    }
    if (!timed) await waitForEvents(page, 'key-wait-begin', ++waits);
    timed = false;
    if (entry.startsWith('tap=')) {
      const [x, y] = entry.slice(4).split(',').map(Number);
      const at = await page.evaluate(([sx, sy]) => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        const v = Module.kiosk.view;
        const cx = v.x + ((sx + 0.5) * v.width) / v.screenWidth;
        const cy = v.y + ((sy + 0.5) * v.height) / v.screenHeight;
        return { x: box.left + (cx * box.width) / canvas.width,
                 y: box.top + (cy * box.height) / canvas.height };
      }, [x, y]);
      await page.mouse.click(at.x, at.y);
    } else {
      await page.keyboard.press(playwrightKey(entry));
    }
  }
}

// A PNG's pixels as RGB bytes, read by netpbm's pngtopnm.
export function readPngRgb(file) {
  const result = spawnSync('pngtopnm', [file], { maxBuffer: 64 << 20 });
  if (result.status !== 0) throw new Error(`pngtopnm could not read ${file}`);
  const data = result.stdout;
  // P6 <width> <height> <max> then one byte of whitespace and the samples.
  const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(data.subarray(0, 64).toString('latin1'));
  if (!header || header[3] !== '255') throw new Error(`unexpected pngtopnm output for ${file}`);
  return { width: Number(header[1]), height: Number(header[2]),
           rgb: data.subarray(header[0].length) };
}

// The canvas shots the page kept, as RGB bytes.
export async function pageShots(page) {
  const count = await page.evaluate(() => window.kioskRecord.shots.length);
  const shots = [];
  for (let i = 0; i < count; ++i) {
    const shot = await page.evaluate((index) => {
      const s = window.kioskRecord.shots[index];
      const rgb = new Uint8Array(s.width * s.height * 3);
      for (let p = 0, q = 0; p < s.rgba.length; p += 4, q += 3) {
        rgb[q] = s.rgba[p];
        rgb[q + 1] = s.rgba[p + 1];
        rgb[q + 2] = s.rgba[p + 2];
      }
      let text = '';
      for (let k = 0; k < rgb.length; k += 0x8000) {
        text += String.fromCharCode.apply(null, rgb.subarray(k, k + 0x8000));
      }
      return { screen: s.screen, width: s.width, height: s.height, rgb: btoa(text) };
    }, i);
    shots.push({ ...shot, rgb: Buffer.from(shot.rgb, 'base64') });
  }
  return shots;
}

// How many pixels differ between two RGB images of the same size.
export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// Compares the page's shots with the tour's screenshots in shotsDir (NNN-Screen.png), in
// order; returns the number that match and prints each that does not.
export function compareWithTour(shots, shotsDir) {
  const files = fs.readdirSync(shotsDir).filter((f) => /^\d{3}-.*\.png$/.test(f)).sort();
  let same = 0;
  const count = Math.max(files.length, shots.length);
  for (let i = 0; i < count; ++i) {
    const file = files[i];
    const shot = shots[i];
    if (!file || !shot) {
      console.log(`shot ${i + 1}: tour ${file || '(none)'}, page ${shot ? shot.screen : '(none)'}`);
      continue;
    }
    const want = readPngRgb(path.join(shotsDir, file));
    const screen = file.slice(4, -4);
    if (screen !== shot.screen) {
      console.log(`${file}: the page was on ${shot.screen}`);
    } else if (want.width !== shot.width || want.height !== shot.height) {
      console.log(`${file}: the page's canvas is ${shot.width} x ${shot.height}`);
    } else {
      const differ = differingPixels(want.rgb, shot.rgb);
      if (differ === 0) {
        ++same;
      } else {
        console.log(`${file}: ${differ} pixels differ`);
      }
    }
  }
  console.log(`${same} of ${files.length} screens identical to the tour's`);
  return { same, total: files.length };
}
