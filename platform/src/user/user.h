// State shared by the files of the USER half: the window classes, the one
// window, its update region and its timers.
#ifndef PF_USER_H
#define PF_USER_H

#include <string>
#include <vector>

#include "backend.h"
#include "surface.h"

namespace pf {

struct WindowClass {
  std::string name;
  WNDPROC proc;
  HBRUSH background;
};

// The update region: a short list of disjoint-enough rectangles, so that an
// L-shaped strip stays L-shaped instead of growing into its bounding box.
struct UpdateRegion {
  static constexpr int kMaxRects = 8;
  std::vector<Rect> rects;
  bool erase = false;

  bool empty() const { return rects.empty(); }
  void add(const Rect &r);
  void clip(int width, int height);
  void clear() {
    rects.clear();
    erase = false;
  }
  Rect bounds() const;
};

struct Timer {
  UINT_PTR id;
  Micros period;
  Micros due;
  TIMERPROC callback; // called by DispatchMessageA instead of the window
};

struct Window {
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  std::vector<uint32_t> pixels;
  Surface surface;
  UpdateRegion update;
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

// classes.cpp
const WindowClass *find_class(const char *name);

// painting.cpp
void invalidate(Window &w, const Rect &r, bool erase);
// Gives the window a new client size, keeping the pixels where they are and
// invalidating only the newly exposed strips; sends WM_SIZE.
void resize_client(Window &w, int width, int height);

// timers.cpp
// The due timer with the earliest due time, or null; `next` receives the
// earliest due time of all timers (kForever with none).
Timer *due_timer(Window &w, Micros now, Micros *next);
void kill_timers(Window &w);

// keyboard.cpp
// A key event as WM_KEYDOWN's parameters; from then on GetKeyState reports
// the event's Shift state.
void key_message(const Event &ev, WPARAM *wp, LPARAM *lp);

// Surface of the live window, or null (for the headless backend's hooks).
Surface *window_surface();

} // namespace pf

#endif
