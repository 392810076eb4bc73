// Device contexts: their attributes and clip rectangles, behind their
// handles.
#ifndef PF_GDI_DC_H
#define PF_GDI_DC_H

#include <stdint.h>

#include <vector>

#include <windows.h>

#include "gdi/handle.h"
#include "rect.h"
#include "surface.h"

namespace pf {
namespace gdi {

struct Context {
  bool open = false;
  uint32_t gen = 1;
  HWND hwnd = nullptr;
  Surface *surface = nullptr;
  std::vector<Rect> clips; // inside the surface, none empty
  Rect bounds;             // bounding box of `clips`
  HPEN pen = nullptr;
  COLORREF pen_colour = 0;
  int pen_width = 1;
  uint32_t pen_pixel = 0;
  HBRUSH brush = nullptr;
  COLORREF brush_colour = 0;
  uint32_t brush_pixel = 0;
  COLORREF text_colour = 0;
  COLORREF bk_colour = 0;
  int bk_mode = OPAQUE;
  POINT pos = {0, 0};
  // What SaveDC kept, the last saved last; each holds its pen and brush
  // selected.
  std::vector<Context> saved;
};

// The context pool's slots, kept up to date by the pool as it grows.
extern Context *context_slots;
extern uint32_t context_count;

// The open context behind `dc`, or null.
inline Context *context_get(HDC dc) {
  Context *c = handle_slot(context_slots, context_count, dc, Kind::Dc);
  return c && c->open ? c : nullptr;
}
int live_contexts();
bool context_contains(const Context &c, int x, int y);

} // namespace gdi
} // namespace pf

#endif
