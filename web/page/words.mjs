// The program's state in words on the page: the picture's description, a
// polite live region that tells what a student's action changed and the
// changes the animation makes by itself, the whole state on demand (the
// key I and the button "Décrire"), and the targets as buttons.
//
// The module gives the state as short French sentences, one a line, and
// for each target the line that tells its state. A line that no target
// tells (the motor's rotor) changes by itself: it is told whenever it
// changes. The others change through the student's clicks and keys: what
// one of those changed is told once the program has handled it.
import { codes } from './codes.mjs';
import { key, keyForPage } from './input.mjs';
import { replaying } from './play.mjs';
import { ex, memory } from './runtime.mjs';
import { kRightClick, kTargetsLabel, paceSaid, rightClickLabel } from './texts.mjs';

const live = document.getElementById('pf-live');
const description = document.getElementById('pf-state');
const targetList = document.getElementById('pf-targets');

// How often the page looks at the state for what changes by itself
// (milliseconds).
const kLookEvery = 250;

// The module's last text result, in Latin-1 like every text of the
// programs.
function latin1Result() {
  const bytes = new Uint8Array(memory.buffer, ex.pf_result(), ex.pf_result_length());
  return new TextDecoder('latin1').decode(bytes);
}
function linesOf(text) {
  return text.split('\n').filter(function (l) { return l !== ''; });
}

export function stateLines() {
  ex.pf_state_words();
  return linesOf(latin1Result());
}
export function colourLines() {
  ex.pf_colours();
  return linesOf(latin1Result());
}
// The targets: {letter, line, right, name}, the name with a capital.
export let targets = [];
function readTargets() {
  ex.pf_targets();
  targets = linesOf(latin1Result()).map(function (l) {
    const f = l.split('\t');
    return { letter: f[0], line: Number(f[1]), right: f[2] === '1',
             name: f[3].charAt(0).toUpperCase() + f[3].slice(1) };
  });
}

// ---- The live region ----

let pending = [];
let lastSaid = '';
// Says TEXT politely, after what else this moment has to say.
function say(text) {
  if (!text) return;
  if (!pending.length) setTimeout(flushSaid, 0);
  pending.push(text);
}
function flushSaid() {
  let text = pending.join(' ');
  pending = [];
  // The same words again are still a change of the region's text.
  if (text === lastSaid) text += '\u00a0';
  lastSaid = text;
  live.textContent = text;
}

let pace = null; // [paused, slow] as last told
// The program's pace, from its title: told when the student changes it.
export function paceChanged(paused, slow) {
  const was = pace;
  pace = [paused, slow];
  if (was && (was[0] !== paused || was[1] !== slow)) say(paceSaid(paused, slow));
}

// The whole state, after PREFIX.
export function sayAll(prefix) {
  if (!ex) return;
  look(false);
  say([prefix || ''].concat(stateLines(), pace ? [paceSaid(pace[0], pace[1])] : [])
    .join(' ').trim());
}

// ---- Following the state ----

let told = null; // the lines as last told
const ownLines = new Set(); // the lines some target tells
let actionPending = false; // a student's input the program has not handled yet
const stateOfTarget = []; // the element that says each target's state

// Only a text that changed is written: a description written again may be
// read again.
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// Looks at the state: with AFTERACTION every line that changed is told,
// otherwise only those that change by themselves, the others taken as told.
function look(afterAction) {
  if (!ex || !codes.vk) return;
  const lines = stateLines();
  setText(description, lines.join('\n'));
  targets.forEach(function (t, i) { setText(stateOfTarget[i], lines[t.line] || ''); });
  if (!told || replaying) {
    told = lines;
    return;
  }
  const changed = [];
  for (let i = 0; i < lines.length; i++) {
    if (lines[i] === told[i]) continue;
    if (afterAction || !ownLines.has(i)) changed.push(lines[i]);
    told[i] = lines[i];
  }
  say(changed.join(' '));
}

// The module has played something: what changed by itself is told now,
// before the next action.
export function stateMayHaveChanged() {
  look(false);
}

// A student's click or key, about to go to the program: what it changes is
// told once the program has handled it, when it next waits.
export function acted() {
  actionPending = true;
}
export function programWaits() {
  if (!actionPending) return;
  actionPending = false;
  look(true);
}

// Before input.mjs's listeners send the input to the program.
window.addEventListener('pointerdown', function (e) {
  if (e.target instanceof Element && e.target.id === 'pf-canvas') acted();
}, true);
window.addEventListener('keydown', function (e) {
  // The keys the program takes (I is the page's).
  if (keyForPage(e) && (/^Arrow/.test(e.key) ||
                        (e.key.length === 1 && e.key.toUpperCase() !== 'I'))) acted();
}, true);

// The key I and the button "Décrire".
window.addEventListener('keydown', function (e) {
  if (!keyForPage(e) || e.key.toUpperCase() !== 'I' || !ex) return;
  e.preventDefault();
  e.stopPropagation();
  if (!e.repeat) sayAll('');
}, true);
document.getElementById('pf-describe').addEventListener('click', function () { sayAll(''); });

// ---- The targets as buttons ----

// Each target: its button, which acts as a left click (with Shift as a
// right click), then one for the right click where that does anything;
// both say the target's state.
function buildTargets() {
  targetList.setAttribute('aria-label', kTargetsLabel);
  for (const t of targets) {
    ownLines.add(t.line);
    const item = document.createElement('li');
    const state = document.createElement('span');
    state.className = 'pf-target-state';
    state.id = 'pf-target-' + t.letter;
    const left = document.createElement('button');
    left.type = 'button';
    left.textContent = t.name;
    left.setAttribute('aria-keyshortcuts', t.letter);
    left.setAttribute('aria-describedby', state.id);
    const right = document.createElement('button');
    right.type = 'button';
    right.textContent = kRightClick;
    right.setAttribute('aria-label', rightClickLabel(t.name));
    right.setAttribute('aria-keyshortcuts', 'Shift+' + t.letter);
    right.setAttribute('aria-describedby', state.id);
    const letter = document.createElement('kbd');
    letter.textContent = t.letter;
    letter.setAttribute('aria-hidden', 'true');
    left.addEventListener('click', function (e) { press(t, e.shiftKey); });
    right.addEventListener('click', function () { press(t, true); });
    item.append(letter, left);
    if (t.right) item.append(right);
    item.append(state);
    targetList.querySelector('ul').appendChild(item);
    stateOfTarget.push(state);
  }
}
function press(t, right) {
  acted();
  key(t.letter.charCodeAt(0), right, false);
}

// Once the module is instantiated: the targets' buttons, and the state
// followed from then on.
export function startWords() {
  readTargets();
  buildTargets();
  targetList.hidden = false;
  look(false);
  setInterval(function () { look(false); }, kLookEvery);
}
