// What the USER half asks of the GDI half: device contexts on a surface.
#ifndef PF_GDI_GDI_H
#define PF_GDI_GDI_H

#include <windows.h>

#include "rect.h"
#include "surface.h"

namespace pf {

// A fresh device context on `surface` with the default attributes (one-pixel
// black pen, white brush, black text on an opaque white background, the
// default font). Drawing is clipped to the union of the `nclip` rectangles,
// which must lie inside the surface; nclip == 0 means the whole surface.
HDC dc_open(HWND hwnd, Surface *surface, const Rect *clip, int nclip);
// Gives the context back; the handle is invalid afterwards.
void dc_close(HDC dc);
// The window a context was opened for, or null for an invalid handle.
HWND dc_window(HDC dc);

} // namespace pf

#endif
