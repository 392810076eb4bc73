// What the module imports from the page: module "pf" (the backend's and
// the module's own calls) and the WASI calls of its C library.
import { clipData, clipEnd, clipPatch } from './clip.mjs';
import { canvas, draw, openCanvas, present } from './display.mjs';
import { setTitle, showProgramButtons } from './controls.mjs';
import { rgbOf } from './image.mjs';
import { layout } from './layout.mjs';
import { hideMessage } from './loading.mjs';
import { keepOffline } from './offline.mjs';
import { played } from './play.mjs';
import { nextEvent, now, utf8, wait, yieldNow } from './runtime.mjs';
import { stats } from './stats.mjs';
import { snapshot } from './testmode.mjs';
import { wasi } from './wasi.mjs';

export const imports = {
  pf: {
    now: now,
    wait: wait,
    yield: yieldNow,
    next_event: nextEvent,
    open: function (title, length, width, height) {
      openCanvas(width, height);
      setTitle(utf8(title, length));
      return 1;
    },
    set_title: function (title, length) {
      setTitle(utf8(title, length));
    },
    show: function (visible) {
      canvas.hidden = !visible;
      showProgramButtons(visible);
      if (visible) {
        hideMessage();
        stats.state = 'running';
        layout();
        keepOffline();
      }
    },
    close: function () {
      canvas.hidden = true;
      showProgramButtons(false);
    },
    present: present,
    draw: draw,
    message_box: function (caption, cl, text, tl) {
      window.alert(utf8(caption, cl) + '\n\n' + utf8(text, tl));
    },
    played: played,
    snapshot: function (name, length, ptr, width, height) {
      snapshot(utf8(name, length), rgbOf(ptr, width, height));
    },
    clip_data: clipData,
    clip_patch: clipPatch,
    clip_end: clipEnd,
  },
  wasi_snapshot_preview1: wasi,
};
