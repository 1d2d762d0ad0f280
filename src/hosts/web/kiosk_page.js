// The page's side of the web host, run before the module starts: the canvas and its
// scaling, keys, the speaker, the pictures, the settings from the address, the end.
'use strict';

Module.kiosk = (function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const message = document.getElementById('message');
  const logging = params.get('log') === '1';

  // Settings from the address; anything malformed is left at its default.
  function parseTime(text) {
    const match = /^(\d\d):(\d\d):(\d\d)$/.exec(text || '');
    if (!match) return null;
    const [h, m, s] = match.slice(1).map(Number);
    if (h > 23 || m > 59 || s > 59) return null;
    return ((h * 60 + m) * 60 + s) * 100;
  }
  const fixedTime = parseTime(params.get('time'));

  // A folder of the site, one plain name.
  const folderParam = params.get('pictures');
  const folder = folderParam !== null && /^[A-Za-z0-9_-]+$/.test(folderParam) ? folderParam : null;

  function say(text) {
    message.textContent += text + '\n';
    message.hidden = false;
  }

  // The canvas covers the page, one canvas pixel to a device pixel: the module scales the
  // screen onto it (sharply, filling it at 4:3) and draws the bars.
  let wanted = { width: 640, height: 480 };
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = window.innerWidth + 'px';
    canvas.style.height = window.innerHeight + 'px';
    wanted = { width: Math.max(1, Math.round(window.innerWidth * ratio)),
               height: Math.max(1, Math.round(window.innerHeight * ratio)) };
  }
  window.addEventListener('resize', layout);
  layout();
  // Where the module last drew the screen on the canvas (canvas pixels), and its size.
  let view = { x: 0, y: 0, width: 640, height: 480, screenWidth: 640, screenHeight: 480 };

  // The speaker: one square wave, switched on and off; silent while the page is hidden.
  // The context is made now, as making it takes a while; it runs after the first key
  // unless the browser lets pages play sound at once.
  const audio = new AudioContext();
  const oscillator = audio.createOscillator();
  oscillator.type = 'square';
  const speaker = audio.createGain();
  speaker.gain.value = 0;
  const output = audio.createGain();
  oscillator.connect(speaker).connect(output).connect(audio.destination);
  oscillator.start();
  function tone(hz) {
    const at = audio.currentTime;
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, at);
    speaker.gain.setValueAtTime(hz > 0 ? 0.2 : 0, at);
  }
  function audible() {
    output.gain.value = document.hidden ? 0 : 1;
  }
  document.addEventListener('visibilitychange', audible);
  audible();

  // Keys: the module says which codes a PC keyboard has; those are queued for it and kept
  // from the browser. F9 turns the magnifier on and off, and the arrows pan it while it is
  // on: those go to the module's view, not to the PC.
  let keyIndex = new Map();
  const keys = [];
  const viewKeys = [];
  let magnified = false;
  const panKeys = { ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4 };
  function onViewKey(event) {
    const pan = panKeys[event.code];
    if (event.code !== 'F9' && !(magnified && pan)) return false;
    event.preventDefault();
    if (event.type === 'keydown' && (pan || !event.repeat)) viewKeys.push(pan || 0);
    return true;
  }
  function onKey(event) {
    if (audio.state === 'suspended') audio.resume();
    if (onViewKey(event)) return;
    const index = keyIndex.get(event.code);
    if (index === undefined) return;
    event.preventDefault();
    const action = event.type === 'keyup' ? 2 : event.repeat ? 1 : 0;
    keys.push(index | (action << 8) | (event.ctrlKey ? 0x400 : 0) | (event.altKey ? 0x800 : 0) |
              (event.shiftKey ? 0x1000 : 0));
  }
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  // Taps and clicks: the canvas pixel under them, for the module to make a key of. A finger's
  // tap counts when it is lifted, unless a second finger came down beside it: a two-finger
  // tap turns the magnifier on or off instead.
  const taps = [];
  const fingers = new Map();
  function canvasPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) / box.width) * canvas.width);
    const y = Math.floor(((event.clientY - box.top) / box.height) * canvas.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return -1;
    return x + y * 65536;
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (audio.state === 'suspended') audio.resume();
    if (event.button !== 0) return;
    event.preventDefault();
    if (event.pointerType === 'touch') {
      fingers.set(event.pointerId, canvasPixel(event));
      if (fingers.size === 2) {
        viewKeys.push(0);
        for (const id of fingers.keys()) fingers.set(id, -1);
      }
      return;
    }
    const at = canvasPixel(event);
    if (at >= 0) taps.push(at);
  });
  function fingerUp(event) {
    if (!fingers.has(event.pointerId)) return;
    const at = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    if (event.type === 'pointerup' && at >= 0) taps.push(at);
  }
  canvas.addEventListener('pointerup', fingerUp);
  canvas.addEventListener('pointercancel', fingerUp);

  // For measurements: when the first frame and the first picture were put on the canvas
  // (milliseconds since the page began to load), how many frames changed it, and a hook.
  const stats = { firstFrame: null, firstPicture: null, frames: 0, onFrame: null };

  // The user's pictures: pictures/index.json names the files, fetched into /pictures before
  // main. Without that folder the demo pictures (preloaded into /demo) are shown.
  let directory = '/demo';
  const pictureFolder = folder || 'pictures';
  // In the editor page (editor.html), ?editor=1 runs the kiosk on the files of the page
  // around it: the exhibitor's pictures and the texts being edited.
  let editorFiles = null;
  try {
    if (params.get('editor') === '1' && window.parent !== window) {
      editorFiles = window.parent.kioskEditorFiles || null;
    }
  } catch {
    editorFiles = null;  // a page of another site
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('pictures');
    (async function () {
      if (typeof editorFiles === 'function') {
        FS.mkdir('/editor');
        // Not a destructuring for-of: Debian's emscripten mangles one when it minifies.
        editorFiles().forEach((bytes, name) => {
          const plain = /^[^/\\]+$/.test(name) && !name.startsWith('.');
          if (plain) FS.writeFile('/editor/' + name, bytes);
        });
        directory = '/editor';
        return;
      }
      const response = await fetch(pictureFolder + '/index.json', { cache: 'no-cache' });
      if (!response.ok) {
        if (folder) say('No picture list in ' + folder + '/; showing the demo pictures.');
        return;
      }
      const list = await response.json();
      const names = (Array.isArray(list.files) ? list.files : []).filter(
          (name) => typeof name === 'string' && /^[^/\\]+$/.test(name) && !name.startsWith('.'));
      FS.mkdir('/pictures');
      await Promise.all(names.map(async (name) => {
        const file = await fetch(pictureFolder + '/' + encodeURIComponent(name));
        if (!file.ok) {
          console.warn('kiosk: ' + name + ' could not be fetched');
          return;
        }
        FS.writeFile('/pictures/' + name, new Uint8Array(await file.arrayBuffer()));
      }));
      directory = '/pictures';
    })().catch((error) => {
      say('The picture list could not be read: ' + error);
    }).finally(() => removeRunDependency('pictures'));
  });

  Module.print = (text) => console.log(text);
  Module.printErr = (text) => {
    console.error(text);
    say(text);
  };
  Module.onExit = (status) => {
    document.documentElement.dataset.exitStatus = String(status);
  };

  return {
    logging,
    stats,
    audio: { context: audio, output },
    get directory() {
      return directory;
    },
    setKeyCodes(list) {
      keyIndex = new Map();
      list.split(',').forEach((code, index) => {
        if (code) keyIndex.set(code, index);
      });
    },
    nextKey() {
      return keys.length > 0 ? keys.shift() : -1;
    },
    nextTap() {
      return taps.length > 0 ? taps.shift() : -1;
    },
    nextViewKey() {
      return viewKeys.length > 0 ? viewKeys.shift() : -1;
    },
    setMagnified(on) {
      magnified = on;
    },
    wantedSize() {
      return wanted;
    },
    get view() {
      return view;
    },
    setView(x, y, width, height, screenWidth, screenHeight) {
      view = { x, y, width, height, screenWidth, screenHeight };
    },
    startSeconds() {
      if (fixedTime !== null) return fixedTime;
      const now = new Date();
      return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
             Math.floor(now.getMilliseconds() / 10);
    },
    setSize(width, height) {
      canvas.width = width;
      canvas.height = height;
    },
    // The rectangle (x, y, w, h) of the module's canvas-sized pixels at pointer.
    putRect(pointer, width, x, y, w, h) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer + y * width * 4, width * h * 4);
      context.putImageData(new ImageData(pixels, width, h), 0, y, x, 0, w, h);
    },
    presented(picture) {
      const now = performance.now();
      if (stats.firstFrame === null) stats.firstFrame = now;
      if (picture && stats.firstPicture === null) stats.firstPicture = now;
      stats.frames += 1;
      if (stats.onFrame) stats.onFrame(now);
    },
    tone,
    event(name, line) {
      if (logging) console.log(line);
      // A refused texts file is said on the page, as the kiosk says it on standard error.
      if (name === 'texts') {
        const texts = JSON.parse(line);
        if (!texts.used) {
          const faults = `${texts.faults} fault${texts.faults === 1 ? '' : 's'}`;
          say(`${texts.file} is refused (${faults}; the first: ${texts.first}); ` +
              'showing the built-in texts.');
        }
      }
      window.dispatchEvent(new CustomEvent('kiosk-event', { detail: { name, line } }));
    },
    powerOff(status) {
      tone(0);
      document.documentElement.dataset.exitStatus = String(status);
    },
  };
})();
