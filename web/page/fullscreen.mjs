// The fullscreen button, where the browser lets the page fill the screen.
import { layout } from './layout.mjs';
import { fullscreenLabel } from './texts.mjs';

const fullscreenButton = document.getElementById('pf-fullscreen');
const root = document.documentElement;

function inFullscreen() {
  return !!(document.fullscreenElement || document.webkitFullscreenElement);
}
function showFullscreenLabel() {
  fullscreenButton.textContent = fullscreenLabel(inFullscreen());
}

if (document.fullscreenEnabled || document.webkitFullscreenEnabled) {
  fullscreenButton.hidden = false;
  showFullscreenLabel();
  fullscreenButton.addEventListener('click', function () {
    if (inFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      const p = request.call(root, { navigationUI: 'hide' });
      if (p && p.catch) p.catch(function () {});
    }
  });
  for (const name of ['fullscreenchange', 'webkitfullscreenchange'])
    document.addEventListener(name, function () {
      showFullscreenLabel();
      layout();
    });
}
