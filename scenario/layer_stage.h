// What a scenario does to the window, through the layer: the same for the
// headless runner and the browser module, whose backends both deliver input
// pushed with pf/input.h. Each keeps its own snapshot, record and stop.
#ifndef LAYER_STAGE_H
#define LAYER_STAGE_H

#include <windows.h>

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

} // namespace layer_stage

#endif
