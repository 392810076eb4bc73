// The picture's input: mouse buttons, touches (a long press is a right
// click) and the keys, sent to the program as its events.
import { codes } from './codes.mjs';
import { canvas, client } from './display.mjs';
import { pixelAt } from './fit.mjs';
import { push } from './runtime.mjs';

const kLongPressMs = 500; // a touch held this long is a right click
const kTouchSlop = 10; // CSS pixels a tap may move and stay a tap

// A point of the page as client coordinates: the picture's pixel shown on
// the device pixel under it.
function toClient(e) {
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  return [pixelAt((e.clientX - r.left) * dpr, client.width, Math.round(r.width * dpr)),
          pixelAt((e.clientY - r.top) * dpr, client.height, Math.round(r.height * dpr))];
}

function click(button, at) {
  if (codes.event) push([codes.event.Button, button, at[0], at[1]]);
}

// Mouse buttons act when pressed, as on the desktop; a button pressed
// while another is held comes as a pointermove.
function mouseButton(e) {
  const bit = e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
  if (!bit || !(e.buttons & bit)) return;
  click(e.button === 0 ? 0 : 1, toClient(e));
}

// A touch (or a pen's tip) is a left click when lifted, a right click when
// held kLongPressMs; moved away or joined by another finger, nothing.
let touch = null;
function endTouch() {
  if (touch && touch.timer) clearTimeout(touch.timer);
  touch = null;
}

canvas.addEventListener('pointerdown', function (e) {
  e.preventDefault();
  // The picture clicked takes the keys, away from a button focused before.
  canvas.focus({ preventScroll: true });
  if (e.pointerType === 'mouse' || e.button === 2) {
    mouseButton(e);
    return;
  }
  if (touch) {
    endTouch();
    touch = { cancelled: true, id: e.pointerId };
    return;
  }
  const t = touch = { id: e.pointerId, x: e.clientX, y: e.clientY, at: toClient(e), timer: 0 };
  t.timer = setTimeout(function () {
    t.timer = 0;
    if (touch !== t) return;
    touch = { cancelled: true, id: t.id }; // the lift that follows does nothing
    click(1, t.at);
  }, kLongPressMs);
  if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
});
canvas.addEventListener('pointermove', function (e) {
  if (e.pointerType === 'mouse') {
    if (e.button >= 0) mouseButton(e);
    return;
  }
  if (touch && !touch.cancelled && touch.id === e.pointerId &&
      Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > kTouchSlop) {
    endTouch();
    touch = { cancelled: true, id: e.pointerId };
  }
});
canvas.addEventListener('pointerup', function (e) {
  if (!touch || touch.id !== e.pointerId) {
    if (touch && touch.cancelled) touch = null;
    return;
  }
  const t = touch;
  endTouch();
  if (!t.cancelled) click(0, t.at);
});
canvas.addEventListener('pointercancel', endTouch);
canvas.addEventListener('contextmenu', function (e) {
  e.preventDefault();
});

// A key as its virtual-key code, 0 for none: letters by what the key
// prints in the layout (KeyboardEvent.key), digits by their place
// (KeyboardEvent.code), since the top row of some layouts gives symbols
// unshifted; the keypad's digits only as digits (NumLock on). Of the
// function keys only F1, the help: the others reload the page, fill the
// screen or open the browser's tools.
function virtualKey(e) {
  const vk = codes.vk;
  let m = /^Digit(\d)$/.exec(e.code);
  if (m) return 0x30 + Number(m[1]);
  m = /^Numpad(\d)$/.exec(e.code);
  if (m && /^\d$/.test(e.key)) return vk.VK_NUMPAD0 + Number(m[1]);
  if (/^[a-z]$/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
  switch (e.key) {
    case 'F1': return vk.VK_F1;
    case ' ': case 'Spacebar': return vk.VK_SPACE;
    case 'ArrowLeft': return vk.VK_LEFT;
    case 'ArrowUp': return vk.VK_UP;
    case 'ArrowRight': return vk.VK_RIGHT;
    case 'ArrowDown': return vk.VK_DOWN;
  }
  return 0;
}

// The key of virtual-key code vk pressed, or repeated while held.
export function key(vk, shift, repeat) {
  push([codes.event.Key, 0, 0, 0, 0, 0, vk, shift ? 1 : 0, repeat ? 1 : 0]);
}

// Whether a key is the page's: not one with Ctrl, Alt or the command key,
// which stay the browser's, nor one typed in a text field or in a panel
// over the picture, which are theirs.
export function keyForPage(e) {
  if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing || !codes.vk) return false;
  const t = e.target;
  return !(t instanceof Element &&
           (t.closest('input, textarea, select, [contenteditable], .pf-panel')));
}

// The page's keys go to the program, and the browser does not act on
// them too: Space and the arrows would scroll, F1 open its help (which
// the page shows itself, help.mjs). A focused button keeps Space, which
// clicks it: it then acts once, as a button.
document.addEventListener('keydown', function (e) {
  if (!keyForPage(e)) return;
  const vk = virtualKey(e);
  if (!vk) return;
  const vks = codes.vk;
  if (vk === vks.VK_SPACE && e.target instanceof Element && e.target.closest('button')) return;
  if (vk === vks.VK_SPACE || vk === vks.VK_F1 || (vk >= vks.VK_LEFT && vk <= vks.VK_DOWN))
    e.preventDefault();
  key(vk, e.shiftKey, e.repeat);
});
