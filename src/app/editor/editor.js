// The editor page: the booth's texts file beside the screen that holds the line being edited,
// drawn by the kiosk's own code (kiosk-preview). Each edit is checked as the kiosk checks the
// file; faults are marked at their lines, and a file without faults is shown at once. The
// pictures are the exhibitor's folder (read here, nothing is sent anywhere), else the site's
// pictures/ folder, else the demo pictures. The text downloads as BOOTH.TXT, and "Run" starts
// the kiosk itself on it beside the text (kiosk.html?editor=1, which takes these files).
'use strict';

(async function () {
  const text = document.getElementById('text');
  const gutter = document.getElementById('gutter');
  const faultList = document.getElementById('faults');
  const canvas = document.getElementById('preview');
  const status = document.getElementById('status');
  const context = canvas.getContext('2d', { alpha: false });
  const params = new URLSearchParams(location.search);

  // ?time=HH:MM:SS as kiosk-tour --time (the wipes and the snow follow it); 10:00:00 else.
  const timeMatch = /^(\d\d):(\d\d):(\d\d)$/.exec(params.get('time') || '');
  const time = timeMatch ? timeMatch.slice(1).map(Number) : [10, 0, 0];
  const kFolder = '/booth';
  const kFileName = 'BOOTH.TXT';

  let frameShown = null;
  const kiosk = await KioskPreview({
    onFrame(pixels, width, height) {
      const image = context.createImageData(width, height);
      for (let i = 0; i < pixels.length; ++i) {
        const p = pixels[i];
        image.data[i * 4] = (p >> 16) & 255;
        image.data[i * 4 + 1] = (p >> 8) & 255;
        image.data[i * 4 + 2] = p & 255;
        image.data[i * 4 + 3] = 255;
      }
      canvas.width = width;
      canvas.height = height;
      context.putImageData(image, 0, 0);
      if (frameShown) frameShown();
    },
    print: (line) => console.log(line),
    printErr: (line) => console.log(line),
  });

  function call(name, ...args) {
    const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
    const pointer = kiosk.ccall(name, 'number', types, args);
    const result = kiosk.UTF8ToString(pointer);
    kiosk._free(pointer);
    return result;
  }

  // The pictures: name -> bytes.
  let pictures = new Map();
  async function sitePictures() {
    const response = await fetch('pictures/index.json', { cache: 'no-cache' });
    if (!response.ok) return null;
    const list = await response.json();
    const names = (Array.isArray(list.files) ? list.files : []).filter(
        (name) => typeof name === 'string' && /^[^/\\]+$/.test(name) && !name.startsWith('.'));
    const files = new Map();
    await Promise.all(names.map(async (name) => {
      const file = await fetch('pictures/' + encodeURIComponent(name));
      if (file.ok) files.set(name, new Uint8Array(await file.arrayBuffer()));
    }));
    return files;
  }
  function demoPictures() {
    const files = new Map();
    for (const name of kiosk.FS.readdir('/demo')) {
      if (name !== '.' && name !== '..') files.set(name, kiosk.FS.readFile('/demo/' + name));
    }
    return files;
  }
  const isBoothFile = (name) => name.toUpperCase() === kFileName;
  function textOf(files) {
    for (const [name, bytes] of files) {
      if (isBoothFile(name)) return new TextDecoder().decode(bytes);
    }
    return null;
  }

  // The folder as the kiosk will see it: the pictures and the text being edited.
  function writeFolder() {
    const FS = kiosk.FS;
    try {
      for (const name of FS.readdir(kFolder)) {
        if (name !== '.' && name !== '..') FS.unlink(kFolder + '/' + name);
      }
    } catch {
      FS.mkdir(kFolder);
    }
    for (const [name, bytes] of pictures) {
      if (!isBoothFile(name)) FS.writeFile(kFolder + '/' + name, bytes);
    }
    FS.writeFile(kFolder + '/' + kFileName, text.value);
  }

  // The screen whose section holds the caret: the last [Name] above it; the main menu above
  // the first one.
  function screenAtCaret() {
    const before = text.value.slice(0, text.selectionStart).split('\n');
    for (let i = before.length - 1; i >= 0; --i) {
      const match = /^\s*\[\s*([A-Za-z][A-Za-z0-9]*)\s*\]\s*$/.exec(before[i]);
      if (match) return match[1];
    }
    return '';
  }

  function showGutter(faultLines) {
    const count = text.value.split('\n').length;
    const rows = [];
    for (let i = 1; i <= count; ++i) {
      rows.push(faultLines.has(i) ? `<span class="fault">${i}</span>` : String(i));
    }
    gutter.innerHTML = rows.join('\n');
    gutter.scrollTop = text.scrollTop;
  }
  text.addEventListener('scroll', () => { gutter.scrollTop = text.scrollTop; });

  function goTo(line, column) {
    const lines = text.value.split('\n');
    let at = 0;
    for (let i = 0; i < line - 1 && i < lines.length; ++i) at += lines[i].length + 1;
    // Columns count characters; the text area counts UTF-16 units.
    const chars = Array.from(lines[line - 1] || '').slice(0, column - 1).join('');
    text.focus();
    text.setSelectionRange(at + chars.length, at + chars.length);
  }

  let lastShown = '';
  function update() {
    const specials = [...pictures.keys()].some((name) => name.toUpperCase() === 'SPECIAL.FNT');
    const result = JSON.parse(call('booth_check', text.value, specials ? 1 : 0));
    const faultLines = new Set(result.faults.map((f) => f.line));
    showGutter(faultLines);
    faultList.replaceChildren(...result.faults.map((f) => {
      const item = document.createElement('li');
      item.textContent = `${kFileName}:${f.line}:${f.column}: ${f.message}`;
      item.dataset.line = String(f.line);
      item.addEventListener('click', () => goTo(f.line, f.column));
      return item;
    }));
    document.documentElement.dataset.faults = String(result.faults.length);
    if (result.faults.length > 0) {
      const count = result.faults.length;
      status.textContent = `${count} fault${count === 1 ? '' : 's'}: ` +
                           'the kiosk would show its built-in texts';
      return;
    }
    const screen = screenAtCaret();
    const key = screen + '\n' + text.value;
    if (key === lastShown) return;
    lastShown = key;
    writeFolder();
    const started = performance.now();
    const shown = kiosk.ccall('booth_preview', 'number',
                              ['string', 'string', 'number', 'number', 'number'],
                              [kFolder, screen, ...time]);
    const ms = Math.round(performance.now() - started);
    status.textContent = shown ? `${screen || 'MainMenu'} drawn in ${ms} ms` : 'not shown';
    document.documentElement.dataset.shown = (screen || 'MainMenu') + '\n' + text.value;
  }

  let pending = null;
  function soon() {
    clearTimeout(pending);
    pending = setTimeout(update, 200);
  }
  text.addEventListener('input', soon);
  text.addEventListener('click', soon);
  text.addEventListener('keyup', (event) => {
    if (event.key.startsWith('Arrow') || event.key.startsWith('Page')) soon();
  });

  document.getElementById('folder').addEventListener('change', async (event) => {
    const files = new Map();
    for (const file of event.target.files) {
      // Only the folder's own files, not those of folders inside it.
      if (file.webkitRelativePath.split('/').length !== 2) continue;
      files.set(file.name, new Uint8Array(await file.arrayBuffer()));
    }
    pictures = files;
    const own = textOf(files);
    if (own !== null) {
      text.value = own;
      text.setSelectionRange(0, 0);
    }
    lastShown = '';
    update();
  });

  document.getElementById('download').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text.value], { type: 'text/plain;charset=utf-8' }));
    link.download = kFileName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  // What the running kiosk (kiosk.html?editor=1) takes as its folder.
  window.kioskEditorFiles = function () {
    const files = new Map();
    for (const [name, bytes] of pictures) {
      if (!isBoothFile(name)) files.set(name, bytes);
    }
    files.set(kFileName, new TextEncoder().encode(text.value));
    return files;
  };
  const frame = document.getElementById('kiosk');
  document.getElementById('run').addEventListener('click', () => {
    frame.hidden = false;
    const at = timeMatch ? '&time=' + timeMatch[0] : '';
    frame.src = `kiosk.html?editor=1${at}&run=${Date.now()}`;
    frame.focus();
  });

  pictures = (await sitePictures()) || demoPictures();
  text.value = textOf(pictures) ?? call('booth_export');
  text.setSelectionRange(0, 0);  // the main menu first
  update();
  document.documentElement.dataset.ready = '1';
})();
