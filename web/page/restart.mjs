// "Recommencer" and its key (Home, "Origine" on French keyboards): the page
// opened again at the program's first picture, without the link of its
// address.
import { keyForPage } from './input.mjs';
import { addressWithoutLink } from './link.mjs';

export function restart() {
  location.replace(addressWithoutLink());
}

document.getElementById('pf-restart').addEventListener('click', restart);
window.addEventListener('keydown', function (e) {
  if (e.key !== 'Home' || !keyForPage(e)) return;
  e.preventDefault();
  e.stopPropagation();
  if (!e.repeat) restart();
}, true);
