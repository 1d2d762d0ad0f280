// The operator's line and the end of a run, run before the module starts (first of the page's
// scripts). Lines go to the console and to a corner of the page that stays folded, a small
// mark, until an operator opens it, so that visitors see the kiosk's screen alone. When the
// program ends (Esc on the main menu, a run-time error) the page starts it again after a
// pause, as the service manager does for the desktop kiosk; ?exit=stay leaves it ended.
'use strict';

Module.kioskStatus = (function () {
  const params = new URLSearchParams(location.search);
  const stay = params.get('exit') === 'stay';
  const kRestartMs = 2000;
  // Lines of the runs before a restart, kept across it: the last few.
  const kKeptLines = 20;
  const kKey = 'kiosk-operator-lines';
  const corner = document.getElementById('operator');
  const message = document.getElementById('message');
  let ended = false;

  function show(text) {
    message.textContent += text + '\n';
    corner.hidden = false;
  }

  let kept = [];
  try {
    kept = JSON.parse(sessionStorage.getItem(kKey) || '[]');
    if (!Array.isArray(kept)) kept = [];
  } catch {
    kept = [];
  }
  kept.forEach((line) => show(String(line)));

  function say(text) {
    const line = 'kiosk: ' + text;
    console.warn(line);
    // On the page with the time of day, as lines of runs before a restart stay there.
    const stamped = new Date().toTimeString().slice(0, 8) + ' ' + line;
    show(stamped);
    kept.push(stamped);
    kept = kept.slice(-kKeptLines);
    try {
      sessionStorage.setItem(kKey, JSON.stringify(kept));
    } catch {
      // storage may be off; the line is on the page and in the console all the same
    }
  }

  // The program ended with status, or stopped with an error (status null).
  function end(status, error) {
    if (ended) return;
    ended = true;
    document.documentElement.dataset.exitStatus = String(status === null ? -1 : status);
    const what = error ? 'stopped: ' + error : 'ended with status ' + status;
    if (stay) {
      say('the kiosk ' + what + ' (?exit=stay: it is not started again).');
      return;
    }
    say('the kiosk ' + what + '; it starts again in ' + kRestartMs / 1000 + ' s.');
    setTimeout(() => location.reload(), kRestartMs);
  }

  // The module aborts, or traps where no one catches it.
  Module.onAbort = (what) => end(null, String(what));
  window.addEventListener('error', (event) => {
    if (event.error instanceof WebAssembly.RuntimeError) end(null, event.message);
  });
  return { say, end };
})();
