// What a scenario does to the window, through the layer: the same for the
// headless runner and the browser module, whose loops both deliver input
// pushed with pf/input.h. Each keeps its own snapshot, record and stop. And
// a clip of the window as the ticks are delivered, the same for both.
#ifndef LAYER_STAGE_H
#define LAYER_STAGE_H

#include <windows.h>

#include "clip_encoder.h"
#include "pf/input.h"
#include "player.h"

namespace layer_stage {

inline void button(void *, int button, int x, int y) {
  pf::push_button(button, x, y);
}
inline void key(void *, int key, bool shift, bool repeat) {
  pf::push_key(key, shift, repeat);
}
inline void resize(void *, int width, int height) {
  pf::push_resize(width, height);
}
inline void paint(void *) { InvalidateRect(nullptr, nullptr, TRUE); }
inline void window_size(void *, int *width, int *height) {
  pf::window_pixels(width, height);
}

// The stage of a scenario played through the layer, with the caller's own
// snapshot, record and stop.
inline scenario::Stage stage(void *user,
                             decltype(scenario::Stage::snapshot) snapshot,
                             decltype(scenario::Stage::record) record,
                             decltype(scenario::Stage::stop) stop) {
  return {user,        button,   key,    resize, paint,
          window_size, snapshot, record, stop};
}

// A clip's frames from the window's picture: at its start, FROM being
// pf::ticks_delivered() then, and after each tick delivered since, TICKS the
// count the observer was told, every EVERY-th picture. False when the
// encoder failed (and abandoned the clip).
inline bool clip_frame_at(ClipEncoder *e, uint64_t from, uint64_t ticks) {
  const uint64_t tick = ticks - from;
  if (tick % (uint64_t)e->every != 0)
    return true;
  int w = 0, h = 0;
  const uint32_t *pixels = pf::window_pixels(&w, &h);
  return encoder_frame(e, pixels, w, h, tick);
}

} // namespace layer_stage

#endif
