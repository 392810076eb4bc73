// The buttons beside the picture: those that send the program its keys
// (pause, step, slow motion, help) with labels that follow its pace, and
// the tools' buttons, all shown only while it runs.
import { codes } from './codes.mjs';
import { canvas } from './display.mjs';
import { key } from './input.mjs';
import { layout } from './layout.mjs';
import { ex } from './runtime.mjs';
import { pauseLabel, pauseTitle, slowLabel, slowTitle } from './texts.mjs';
import { paceChanged } from './words.mjs';

const pauseButton = document.getElementById('pf-pause');
const slowButton = document.getElementById('pf-slow');
const programButtons = ['pf-pause', 'pf-step', 'pf-slow', 'pf-describe', 'pf-help', 'pf-image',
                        'pf-clip', 'pf-link'].map(function (id) {
  return document.getElementById(id);
});
// "Recommencer" acts even while a link replays.
const restartButton = document.getElementById('pf-restart');

export function showProgramButtons(visible) {
  for (const b of programButtons) b.hidden = !visible;
  restartButton.hidden = !visible;
}

// While a link replays, no button acts: nothing the page does would be
// taken meanwhile.
export function toolsEnabled(on) {
  for (const b of programButtons) b.disabled = !on;
}

// Each sends the key it stands for ('L' is its own code); the help is the
// page's (help.mjs).
const keyOf = {
  'pf-pause': function () { return codes.vk.VK_SPACE; },
  'pf-step': function () { return codes.vk.VK_RIGHT; },
  'pf-slow': function () { return 'L'.charCodeAt(0); },
};
for (const b of programButtons)
  if (keyOf[b.id]) b.addEventListener('click', function () { key(keyOf[b.id](), false, false); });

// The window's title is the page's; the buttons' labels follow the pace,
// as the module tells it (pf_pace: 1 paused, 2 slowed).
export function setTitle(title) {
  document.title = title;
  canvas.setAttribute('aria-label', title);
  const pace = ex.pf_pace();
  const paused = (pace & 1) !== 0, slow = (pace & 2) !== 0;
  pauseButton.textContent = pauseLabel(paused);
  pauseButton.title = pauseTitle(paused);
  slowButton.textContent = slowLabel(slow);
  slowButton.title = slowTitle(slow);
  paceChanged(paused, slow);
  layout();
}
