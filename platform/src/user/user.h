// State shared by the files of the USER half: the one window, its update
// region and its timers.
#ifndef PF_USER_H
#define PF_USER_H

#include <vector>

#include "backend.h"
#include "gdi/gdi.h"
#include "surface.h"

namespace pf {

struct Timer {
  UINT_PTR id;
  Micros period;
  Micros due;
  TIMERPROC callback; // called by DispatchMessageA instead of the window
};

struct Window {
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  Surface surface;
  // The update region, and whether its background is to be erased.
  RectList update;
  bool erase = false;
  // Clip rectangles of the paint context between BeginPaint and EndPaint.
  std::vector<Rect> paint_clip;
  std::vector<Timer> timers;
  bool visible = false;
};

// The live window, or null.
extern Window *g_window;

// Makes `pixels` n zeros. Returns false, leaving it as it was, when there is
// no memory for them. Built without exceptions (the browser build), a failed
// allocation ends the program instead.
inline bool assign_pixels(std::vector<uint32_t> &pixels, size_t n) {
#if defined(__cpp_exceptions)
  try {
    pixels.assign(n, 0);
  } catch (...) {
    return false;
  }
#else
  pixels.assign(n, 0);
#endif
  return true;
}

inline Window *window_from(HWND hwnd) {
  Window *w = reinterpret_cast<Window *>(hwnd);
  return w && w == g_window ? w : nullptr;
}
inline HWND window_handle(Window *w) { return reinterpret_cast<HWND>(w); }

// painting.cpp
void invalidate(Window &w, const Rect &r, bool erase);
// Gives the window a new client size, keeping the pixels where they are and
// invalidating only the newly exposed strips; sends WM_SIZE.
void resize_client(Window &w, int width, int height);

// messages.cpp: the next input pushed from inside the process (pf/input.h),
// if any, which the loop delivers before the backend's; and forgetting what
// is pushed and not yet taken.
bool take_pushed(Event *event);
void drop_pushed();

// stats.cpp: the layer's statistics for the benchmarks, kept only when
// PF_BENCH_STATS is set and written to stderr at exit: a timer message
// delivered at NOW, told as the observer is (the count is
// ticks_delivered()), or a present of `damage`.
enum class Stat { Tick, Present };
void stats_note(Stat what, Micros now, const RectList *damage);

} // namespace pf

#endif
