// Hooks of the project's own Win32 layer for tests, the scenario runner and
// benchmarks. Not part of Win32: only code that runs on the headless backend
// includes this.
#ifndef PF_TESTING_H
#define PF_TESTING_H

#include <stdint.h>

#include <string>
#include <vector>

#include <pf/input.h>
#include <windows.h>

namespace pf {

// ---- Log of drawing calls (off by default, so that it costs nothing) ----
enum class Draw {
  Polyline,
  Rectangle,
  Ellipse,
  FillRgn,
  FillRect,
  Text,
  SetPixel
};

struct DrawCall {
  Draw kind;
  std::vector<POINT> points; // Polyline: its points; Rectangle/Ellipse/
                             // FillRect: (left, top), (right, bottom);
                             // FillRgn: the polygon's vertices; Text and
                             // SetPixel: the position.
  COLORREF pen_colour = 0;   // pen selected at the call
  int pen_width = 0;         // its width as created (0 stays 0)
  COLORREF brush_colour = 0; // brush used for the fill (FillRgn/FillRect: the
                             // brush passed; SetPixel: the colour set)
  std::string text;          // Text: the bytes drawn
  COLORREF text_colour = 0, bk_colour = 0; // Text: colours in effect
};

void log_enable(bool on);
const std::vector<DrawCall> &log_calls();
void log_clear();

// ---- Live objects, for leak checks ----
struct LiveCounts {
  int pens, brushes, regions, dcs;
};
LiveCounts live_counts();

// ---- Headless backend ----

// The window's title as last given (at creation or by SetWindowTextA),
// Latin-1; empty without a window.
const std::string &headless_title();

// Makes the next backend_open fail, as on a machine without a display.
void headless_fail_open(bool fail);

// Moves the virtual clock forward by `us` microseconds, as if the program
// had been busy that long without looking at its queue.
void headless_advance(int64_t us);

} // namespace pf

#endif
