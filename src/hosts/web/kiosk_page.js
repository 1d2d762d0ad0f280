// The page's side of the web host, run before the module starts: the canvas and its
// scaling, keys, the waits, the speaker, the settings from the address, the end. The
// pictures are kiosk_pictures.js's, the operator's line kiosk_status.js's.
'use strict';

Module.kiosk = (function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const status = Module.kioskStatus;
  const logging = params.get('log') === '1';
  const guideOn = params.get('guide') === '1';

  // Settings from the address; anything malformed is left at its default.
  function parseTime(text) {
    const match = /^(\d\d):(\d\d):(\d\d)$/.exec(text || '');
    if (!match) return null;
    const [h, m, s] = match.slice(1).map(Number);
    if (h > 23 || m > 59 || s > 59) return null;
    return ((h * 60 + m) * 60 + s) * 100;
  }
  const fixedTime = parseTime(params.get('time'));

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
  window.addEventListener('resize', () => {
    layout();
    wakeUp();  // a still screen is drawn again at the new size
  });
  layout();
  // Where the module last drew the screen on the canvas (canvas pixels), and its size.
  let view = { x: 0, y: 0, width: 640, height: 480, screenWidth: 640, screenHeight: 480 };

  // The waits of the module (see web_host.hpp): one at a time, ended early by input and by
  // the page being hidden or shown.
  let wake = null;
  function wakeUp() {
    if (wake) wake();
  }
  function wait(ms, refresh) {
    return new Promise((resolve) => {
      if (document.hidden) {
        // Nothing at all until the page is shown again.
        const from = performance.now();
        wake = () => {
          if (document.hidden) return;
          wake = null;
          resolve(performance.now() - from);
        };
        return;
      }
      if (keys.length > 0 || taps.length > 0 || viewKeys.length > 0) {
        resolve(0);
        return;
      }
      let timer = 0;
      let frame = 0;
      wake = () => {
        wake = null;
        clearTimeout(timer);
        cancelAnimationFrame(frame);
        resolve(0);
      };
      if (refresh) {
        frame = requestAnimationFrame(wake);
      } else if (ms >= 0) {
        timer = setTimeout(wake, ms);
      }
    });
  }

  // The speaker: one square wave, switched on and off. The audio graph runs only while a tone
  // sounds and a moment after (a run of beeps keeps it): running, even silent, it costs the
  // browser's audio thread a wake-up every few milliseconds. Suspended while the page is
  // hidden. Making the context takes a while: it is made once the first frame is shown (or
  // at the first tone, if that comes first). It runs after the first key unless the browser
  // lets pages play sound at once.
  const kKeepRunningMs = 500;
  let audio = null;
  let oscillator = null;
  let speaker = null;
  let output = null;
  function makeGraph() {
    if (audio) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    speaker = audio.createGain();
    speaker.gain.value = 0;
    output = audio.createGain();
    oscillator.connect(speaker).connect(output).connect(audio.destination);
    oscillator.start();
    audio.suspend();
  }
  let sounding = false;
  let idle = 0;
  // The latest change since the context was last suspended, on the audio clock and the wall
  // clock: while the context resumes its clock stands still, so later changes keep their
  // distance from it on the wall clock, and every tone lasts as long as the module asked.
  let last = null;
  function suspend() {
    if (audio) audio.suspend();
    last = null;
  }
  function run() {
    if (audio && sounding && !document.hidden && audio.state !== 'running') audio.resume();
  }
  function suspendSoon() {
    clearTimeout(idle);
    idle = setTimeout(() => {
      if (!sounding) suspend();
    }, kKeepRunningMs);
  }
  // A key or tap may make a beep: the graph starts at once, so that the tone, a few
  // milliseconds later, does not wait for it.
  function warm() {
    if (!audio || sounding || document.hidden) return;
    if (audio.state !== 'running') audio.resume();
    suspendSoon();
  }
  function tone(hz) {
    makeGraph();
    sounding = hz > 0;
    clearTimeout(idle);
    run();
    const wall = performance.now();
    const at = last ? Math.max(audio.currentTime, last.at + (wall - last.wall) / 1000)
                    : audio.currentTime;
    last = { at, wall };
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, at);
    speaker.gain.setValueAtTime(hz > 0 ? 0.2 : 0, at);
    if (!sounding) suspendSoon();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      suspend();
    } else {
      run();
    }
    wakeUp();
  });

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
    if (event.type === 'keydown') warm();
    if (onViewKey(event)) {
      wakeUp();
      return;
    }
    const index = keyIndex.get(event.code);
    if (index === undefined) return;
    event.preventDefault();
    const action = event.type === 'keyup' ? 2 : event.repeat ? 1 : 0;
    keys.push(index | (action << 8) | (event.ctrlKey ? 0x400 : 0) | (event.altKey ? 0x800 : 0) |
              (event.shiftKey ? 0x1000 : 0));
    wakeUp();
  }
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  // Taps and clicks: the canvas pixel under them, for the module to make a key of. A finger's
  // tap counts when it is lifted, unless a second finger came down beside it: a two-finger
  // tap turns the magnifier on or off instead.
  // Besides canvas pixels the queue holds a finger's touch starting and cancelled, and a
  // finger's tap is marked as made when lifted (web_host.cpp reads them so).
  const taps = [];
  const kTouchDown = -2;
  const kTouchCancelled = -3;
  const kLifted = 0x40000000;
  const fingers = new Map();
  function canvasPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) / box.width) * canvas.width);
    const y = Math.floor(((event.clientY - box.top) / box.height) * canvas.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return -1;
    return x + y * 65536;
  }
  canvas.addEventListener('pointerdown', (event) => {
    warm();
    if (event.button !== 0) return;
    event.preventDefault();
    if (event.pointerType === 'touch') {
      fingers.set(event.pointerId, canvasPixel(event));
      // The module hears when a finger comes down (the guide's long press) and when a second
      // one cancels its tap.
      if (fingers.size === 1) taps.push(kTouchDown);
      if (fingers.size === 2) {
        viewKeys.push(0);
        taps.push(kTouchCancelled);
        for (const id of fingers.keys()) fingers.set(id, -1);
      }
      wakeUp();
      return;
    }
    const at = canvasPixel(event);
    if (at >= 0) taps.push(at);
    wakeUp();
  });
  function fingerUp(event) {
    if (!fingers.has(event.pointerId)) return;
    const at = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    taps.push(event.type === 'pointerup' && at >= 0 ? at | kLifted : kTouchCancelled);
    wakeUp();
  }
  canvas.addEventListener('pointerup', fingerUp);
  canvas.addEventListener('pointercancel', fingerUp);

  // For measurements: when the first frame and the first picture were put on the canvas
  // (milliseconds since the page began to load), how many frames changed it, and a hook.
  const stats = { firstFrame: null, firstPicture: null, frames: 0, onFrame: null };

  // The code compiled while kiosk.js loaded (shell.html), or compiled now where the server
  // does not give it as application/wasm.
  if (Module.compiling) {
    Module.instantiateWasm = (imports, receive) => {
      Module.compiling
          .then((module) => module || fetch('kiosk.wasm', { credentials: 'same-origin' })
              .then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
          .then((module) => WebAssembly.instantiate(module, imports)
              .then((instance) => receive(instance, module)))
          .catch((error) => status.end(null, 'the kiosk could not be loaded: ' + error));
      return {};
    };
  }

  Module.print = (text) => console.log(text);
  Module.printErr = (text) => status.say(text);
  Module.onExit = (code) => status.end(code);
  // The program's end unwinds the module from inside a wait the page resumed: no error.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason instanceof ExitStatus) event.preventDefault();
  });

  return {
    stats,
    get audio() {
      makeGraph();
      return { context: audio, output };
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
    guideOn() {
      return guideOn;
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
    fillBlack() {
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
    },
    // The rectangle (x, y, w, h) of the module's canvas-sized pixels at pointer.
    putRect(pointer, width, x, y, w, h) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer + y * width * 4, width * h * 4);
      context.putImageData(new ImageData(pixels, width, h), 0, y, x, 0, w, h);
    },
    presented(picture) {
      const now = performance.now();
      if (stats.firstFrame === null) {
        stats.firstFrame = now;
        setTimeout(makeGraph, 0);
      }
      if (picture && stats.firstPicture === null) {
        stats.firstPicture = now;
        Module.kioskPictures.fetchAhead();
      }
      stats.frames += 1;
      if (stats.onFrame) stats.onFrame(now);
    },
    wait,
    tone,
    event(name, line) {
      if (logging) console.log(line);
      // A refused texts file is said on the page, as the kiosk says it on standard error.
      if (name === 'texts') {
        const texts = JSON.parse(line);
        if (!texts.used) {
          const faults = `${texts.faults} fault${texts.faults === 1 ? '' : 's'}`;
          status.say(`${texts.file} is refused (${faults}; the first: ${texts.first}); ` +
              'showing the built-in texts.');
        }
      }
      window.dispatchEvent(new CustomEvent('kiosk-event', { detail: { name, line } }));
    },
    powerOff(code) {
      tone(0);
      status.end(code);
    },
  };
})();
