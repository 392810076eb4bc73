// The rasterisers: each turns one shape into rows for a painter.
#ifndef PF_GDI_RASTER_H
#define PF_GDI_RASTER_H

#include <stdint.h>

#include <windows.h>

#include "gdi/dc.h"
#include "gdi/painter.h"

namespace pf {
namespace gdi {

// One-pixel line from (x0, y0) toward (x1, y1), the last pixel not drawn.
void line_thin(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               uint32_t pixel);
// Capsule of radius width/2 around the segment.
void stroke_wide(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 int width, uint32_t pixel);
// A segment with the context's pen, whatever its width.
void stroke(Painter &p, const Context &c, int64_t x0, int64_t y0, int64_t x1,
            int64_t y1);
void fill_polygon(Painter &p, const POINT *pts, int n, int mode,
                  uint32_t pixel);
// Ellipse inscribed in columns left..right-1, rows top..bottom-1.
void ellipse(Painter &p, int64_t left, int64_t top, int64_t right,
             int64_t bottom, int pen_width, uint32_t pen_pixel,
             uint32_t brush_pixel);

} // namespace gdi
} // namespace pf

#endif
