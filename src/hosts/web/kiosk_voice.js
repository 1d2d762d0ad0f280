// The audio guide's voice, run before the module starts: the browser's speech synthesis in
// Korean (a Korean voice when the browser lists one). Utterances are queued by the browser;
// those not yet ended are counted from their end events, and the module holds its waits only
// while one is left and a Korean voice says it. Without one the operator's line says so once.
'use strict';

Module.kioskVoice = (function () {
  const synth = window.speechSynthesis;
  // The guide's default speed (words a minute) is the browser's rate 1.
  const kNormalWordsPerMinute = 175;
  const kListingMs = 1000;
  const live = new Set();
  let rate = 1;
  let volume = 1;
  let voice = null;
  let told = false;

  function koreanVoice() {
    if (!synth || typeof SpeechSynthesisUtterance !== 'function') return null;
    return synth.getVoices().find((v) => /^ko([-_]|$)/i.test(v.lang)) || null;
  }
  function say(text) {
    if (!voice) voice = koreanVoice();
    if (!voice) {
      // The browser may still be listing its voices: told only if none is Korean a moment on.
      if (!told) {
        told = true;
        setTimeout(() => {
          if (!voice) voice = koreanVoice();
          if (!voice) {
            Module.kioskStatus.say('the browser has no Korean voice: the audio guide is not ' +
                'heard, and no wait is held for it.');
          }
        }, kListingMs);
      }
      if (!synth || typeof SpeechSynthesisUtterance !== 'function') return;
    }
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = 'ko-KR';
    if (voice) utterance.voice = voice;
    utterance.rate = rate;
    utterance.volume = volume;
    const ended = () => live.delete(utterance);
    utterance.addEventListener('end', ended);
    utterance.addEventListener('error', ended);
    live.add(utterance);
    synth.speak(utterance);
  }
  if (synth && synth.addEventListener) {
    synth.addEventListener('voiceschanged', () => {
      if (!voice) voice = koreanVoice();
    });
  }
  function hush() {
    live.clear();
    if (synth) synth.cancel();
  }
  // The browser's queue outlives the page: a restart (a reload) starts silent.
  window.addEventListener('pagehide', hush);
  return {
    say,
    hush,
    speaking() {
      return voice !== null && live.size > 0;
    },
    setRate(wordsPerMinute) {
      rate = Math.min(10, Math.max(0.1, wordsPerMinute / kNormalWordsPerMinute));
    },
    setVolume(percent) {
      volume = Math.min(1, Math.max(0, percent / 100));
    },
  };
})();
