// What the module plays besides the program's own time: the test mode's
// runner scenarios and the link in the address, with the progress of a
// link shown while it replays.
import { toolsEnabled } from './controls.mjs';
import { ex, memory, utf8 } from './runtime.mjs';
import { stats } from './stats.mjs';
import { progressText } from './texts.mjs';
import { stateMayHaveChanged } from './words.mjs';

const progress = document.getElementById('pf-progress');
const progressBar = progress.querySelector('progress');
const progressLabel = progress.querySelector('span');

let whenPlayed = []; // {resolve, reject} of what waits for the module to play
export let replaying = false; // a link is being replayed
let replayStart = 0;

// Writes TEXT into the module and has it played: as a runner scenario, or
// as a link's fragment. Returns the module's answer: 0, or its fault.
export function giveToPlay(text, link) {
  const bytes = new TextEncoder().encode(text);
  // Room made first: making it may grow the memory, and a view taken
  // before would then be on the memory's old buffer, detached.
  const at = ex.pf_buffer(bytes.length);
  new Uint8Array(memory.buffer, at, bytes.length).set(bytes);
  return ex.pf_play(bytes.length, link ? 1 : 0);
}
// What the module's last export left as text.
export function result() {
  return utf8(ex.pf_result(), ex.pf_result_length());
}

// A link given to play: nothing the page does is taken until it is played.
export function replayStarted() {
  replaying = true;
  replayStart = performance.now();
  toolsEnabled(false);
}

// Resolves once everything given to play has been played.
export function afterPlayed() {
  return new Promise(function (resolve, reject) {
    whenPlayed.push({ resolve: resolve, reject: reject });
  });
}

// The module's import: everything given to play has been played.
export function played() {
  // What the module played changed the state: the page tells it (or, for a
  // link, takes it as told).
  stateMayHaveChanged();
  if (replaying) {
    replaying = false;
    stats.replayMs = performance.now() - replayStart;
    progress.hidden = true;
    toolsEnabled(true);
  }
  const w = whenPlayed;
  whenPlayed = [];
  for (const p of w) p.resolve();
}

// What waits for the program to play learns at once that it never will.
export function neverPlayed(error) {
  const w = whenPlayed;
  whenPlayed = [];
  for (const p of w) p.reject(error);
}

export function showProgress() {
  if (!replaying || performance.now() - replayStart < 500) return;
  progress.hidden = false;
  const done = Math.floor(ex.pf_progress() * 100);
  progressBar.value = done;
  progressLabel.textContent = progressText(done);
}
