// First frames as a visitor's browser shows them: Chromium started on its own, with no
// DevTools attached, loading pages one after another in one window. Attached DevTools make a
// page that fetches and starts a program dearer than a trivial page: the network panel's
// record of a fetch takes the caller's stack, for which V8 parses the whole calling script
// again, and the kiosk's start-up runs slower.
//
// Each page loaded gets one script before its first that reports the page's first
// frame (and first picture) to this server, which answers with the next page to load.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {serve} from '../tests/web/lib/harness.mjs';

// In the page: the kiosk's stats once its first picture is up (the kiosk object is hooked as
// it is made), or a trivial page's once it has loaded; then on to the next page.
function reporter() {
  const send = (first, picture) => {
    const size = [window.innerWidth, window.innerHeight];
    fetch('/report', {method: 'POST', body: JSON.stringify({first, picture, size})})
        .then((response) => response.text())
        .then((next) => location.replace(next));
  };
  const module = {};
  let kiosk = null;
  let sent = false;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module.value,
    set(value) {
      module.value = value;
      Object.defineProperty(value, 'kiosk', {
        configurable: true,
        enumerable: true,
        get: () => kiosk,
        set(made) {
          kiosk = made;
          made.stats.onFrame = () => {
            if (sent || made.stats.firstPicture === null) return;
            sent = true;
            send(made.stats.firstFrame, made.stats.firstPicture);
          };
        },
      });
    },
  });
  window.addEventListener('load', () => {
    if (!module.value && window.stats) send(window.stats.firstFrame, null);
  });
}

// The reports of the pages of order (paths under root), loaded one after another in one
// Chromium window of windowSize ({width, height}, the window's outside).
async function loadInTurn(root, order, windowSize, chromium) {
  const script = `<script>(${reporter})();</script>`;
  const reports = [];
  let done;
  const finished = new Promise((resolve) => {
    done = resolve;
  });
  const report = (request, response) => {
    let body = '';
    request.on('data', (chunk) => {
      body += chunk;
    });
    request.on('end', () => {
      reports.push({page: order[reports.length], ...JSON.parse(body)});
      response.end(reports.length < order.length ? `/${order[reports.length]}` : 'about:blank');
      if (reports.length === order.length) done();
    });
  };
  const server = await serve(root, {
    routes: {'/report': report},
    transform: (file, data) => file.endsWith('.html')
        ? Buffer.from(data.toString('utf8').replace('<script', `${script}<script`))
        : data,
  });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-first-frames-'));
  const browser = spawn(chromium, [
    `--user-data-dir=${profile}`, '--no-sandbox', '--no-first-run', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', '--window-position=0,0',
    `--window-size=${windowSize.width},${windowSize.height}`,
    `--app=${server.url}${order[0]}`,
  ], {stdio: 'ignore'});
  const exited = new Promise((resolve) => browser.once('exit', resolve));
  const timeout = setTimeout(() => done(new Error('the pages did not report in 120 s')), 120000);
  try {
    const failure = await finished;
    if (failure) throw failure;
  } finally {
    clearTimeout(timeout);
    browser.kill();
    server.close();
    await exited;
    fs.rmSync(profile, {recursive: true, force: true});
  }
  return reports;
}

// Median milliseconds from navigation to the first frame (and first picture) of each page of
// pages (paths under root, loaded in turn, loads times each after one round that warms the
// browser up), in a window whose inside is viewport ({width, height}).
export async function firstFramesOnTheirOwn({root, pages, viewport, loads, chromium}) {
  // The window's own frame, as this browser draws it on this display.
  const [probe] = await loadInTurn(root, [pages[0]], viewport, chromium);
  const windowSize = {
    width: 2 * viewport.width - probe.size[0],
    height: 2 * viewport.height - probe.size[1],
  };
  const order = [];
  for (let load = 0; load <= loads; ++load) order.push(...pages);
  const reports = (await loadInTurn(root, order, windowSize, chromium)).slice(pages.length);
  const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
  return Object.fromEntries(pages.map((page) => {
    const own = reports.filter((report) => report.page === page);
    const pictures = own.map((report) => report.picture).filter((at) => at !== null);
    return [page, {
      firstMs: median(own.map((report) => report.first)),
      pictureMs: pictures.length ? median(pictures) : null,
      eachMs: own.map((report) => report.first),
      size: own[0].size,
    }];
  }));
}
