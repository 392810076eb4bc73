// The help, a panel of the page that "Aide" and F1 open: the state in
// words, the keys, the targets' letters and what the picture's colours
// mean. It takes the focus; Escape or "Fermer" closes it and gives the
// focus back.
import { keyForPage } from './input.mjs';
import { openPanel } from './notice.mjs';
import { ex } from './runtime.mjs';
import { helpTitle, kColoursTitle, kKeysTitle, kPageKeys, kStateTitle, kTargetsIntro,
         kTargetsTitle } from './texts.mjs';
import { colourLines, stateLines, targets } from './words.mjs';

const helpPanel = document.getElementById('pf-help-panel');
const helpBody = helpPanel.querySelector('.pf-help-body');

function element(tag, text) {
  const e = document.createElement(tag);
  if (text) e.textContent = text;
  return e;
}
function section(title, content) {
  helpBody.append(element('h3', title), content);
}
function list(items) {
  const ul = element('ul');
  for (const item of items) {
    const li = element('li');
    if (Array.isArray(item)) li.append(element('kbd', item[0]), ' : ' + item[1] + '.');
    else li.textContent = item;
    ul.appendChild(li);
  }
  return ul;
}

export function openHelp() {
  if (!ex) return;
  helpPanel.querySelector('h2').textContent = helpTitle(document.title.replace(/ \(.*\)$/, ''));
  helpBody.replaceChildren();
  section(kStateTitle, list(stateLines()));
  section(kKeysTitle, list(kPageKeys));
  const intro = element('p', kTargetsIntro);
  section(kTargetsTitle, intro);
  helpBody.appendChild(list(targets.map(function (t) { return [t.letter, t.name]; })));
  section(kColoursTitle, list(colourLines()));
  helpBody.scrollTop = 0;
  openPanel(helpPanel, helpPanel);
}

document.getElementById('pf-help').addEventListener('click', openHelp);
window.addEventListener('keydown', function (e) {
  if (e.key !== 'F1') return;
  // Never the browser's own help; from inside a panel, nothing else.
  e.preventDefault();
  e.stopPropagation();
  if (keyForPage(e) && !e.repeat) openHelp();
}, true);
