// The printed page: above the picture, the program's name (in the page),
// the date and time of printing and the program's state in words (the
// canvas's description, #pf-state, where the page has one), filled in as
// printing starts. Printed, the canvas has the picture's own pixels (the
// layout's), which the page's print style scales up alike.
import { layout } from './layout.mjs';

const printDate = document.getElementById('pf-print-date');
const printState = document.getElementById('pf-print-state');

function stampPrint() {
  printDate.textContent = new Date().toLocaleString('fr-FR', { dateStyle: 'long', timeStyle: 'short' });
  const state = document.getElementById('pf-state');
  printState.textContent = state ? state.textContent : '';
}
window.addEventListener('beforeprint', function () {
  stampPrint();
  layout(true);
});
window.addEventListener('afterprint', function () {
  layout();
});
// Not every engine tells beforeprint when a page is printed by a driver.
window.matchMedia('print').addEventListener('change', function (e) {
  if (e.matches) stampPrint();
  layout();
});
stampPrint();
