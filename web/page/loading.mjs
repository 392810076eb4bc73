// The page's runtime: loads the program's module, instantiates it with the
// page's imports and starts it, or says in place of the picture why it
// cannot. The other modules are imported here for what they set up.
//
// The page provides #pf-stage, #pf-canvas, #pf-message, #pf-controls with
// the buttons #pf-pause, #pf-step, #pf-slow, #pf-describe, #pf-help,
// #pf-image, #pf-clip, #pf-link, #pf-restart and #pf-fullscreen, then
// #pf-state (the picture's description), #pf-targets, #pf-live,
// #pf-progress, and the panels #pf-notice, #pf-share and #pf-help-panel,
// and window.PF_MODULE: {url} for a module beside the page, or {base64} for
// one inlined in it, the program's {name}, and {worker}, on the site's
// pages, for the service worker that keeps the site for use offline. With
// "?test" in the address the program runs on a virtual clock driven by
// window.pfTest (runner scenarios, which the module plays). A fragment
// ("#...") is a link: the module replays it before the program goes on.
import './clip.mjs';
import { readCodes } from './codes.mjs';
import { canvas, shownPicture } from './display.mjs';
import { showProgramButtons } from './controls.mjs';
import './fullscreen.mjs';
import './help.mjs';
import { windowRgb } from './image.mjs';
import { imports } from './imports.mjs';
import { openLink } from './link.mjs';
import './notice.mjs';
import './print.mjs';
import { afterPlayed, giveToPlay, neverPlayed, result } from './play.mjs';
import { ready, resume, run, setInstance, ex } from './runtime.mjs';
import './restart.mjs';
import { stats } from './stats.mjs';
import { kInternalError, kNoWebAssembly, kNotFromDisk, kNotLoaded, kRefused } from './texts.mjs';
import { loadTestMode, testMode } from './testmode.mjs';
import { startWords } from './words.mjs';

const message = document.getElementById('pf-message');

// TEXT in place of the picture, for good.
export function showMessage(text) {
  message.textContent = text;
  message.hidden = false;
  canvas.hidden = true;
  showProgramButtons(false);
}

export function hideMessage() {
  message.hidden = true;
}

export function fail(text, error) {
  stats.state = 'failed';
  if (error) console.error(error);
  showMessage(text);
  neverPlayed(new Error(text + (error ? ' (' + error + ')' : '')));
}

function bytesOf(source) {
  if (source.base64) {
    const s = atob(source.base64);
    const b = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) b[i] = s.charCodeAt(i);
    return Promise.resolve(b);
  }
  return fetch(source.url).then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  });
}

function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(kNoWebAssembly);
    return;
  }
  const source = window.PF_MODULE || {};
  bytesOf(source).catch(function (e) {
    const local = location.protocol === 'file:' && !source.base64;
    throw { text: local ? kNotFromDisk : kNotLoaded, error: e };
  }).then(function (bytes) {
    return WebAssembly.instantiate(bytes, imports).catch(function (e) {
      throw { text: kRefused, error: e };
    });
  }).then(function (result) {
    setInstance(result.instance);
    ex._initialize();
    readCodes();
    startWords();
    if (testMode) ex.pf_set_test_mode();
    openLink();
    run();
  }).catch(function (e) {
    if (e && e.text) fail(e.text, e.error);
    else fail(kInternalError, e);
  });
}

if (testMode)
  loadTestMode({ ready: ready, giveToPlay: giveToPlay, result: result, afterPlayed: afterPlayed,
                 resume: resume, windowRgb: windowRgb, shownPicture: shownPicture });
start();
