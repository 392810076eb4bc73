// The X connection behind an SDL window (see sdl_x11.h).
#include "sdl_x11.h"

#ifdef PF_HAVE_X11

#include <poll.h>
#include <time.h>

#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pf {

namespace {
Display *g_display = nullptr;
xcb_connection_t *g_xcb = nullptr; // the same connection, under Xlib
::Window g_xwindow = 0;
// What presenting puts through: null when the visual does not take the
// client pixels as they are.
GC g_gc = nullptr;
Visual *g_visual = nullptr;
int g_depth = 0;
// The client pixels as an image, made again when they move or change size.
XImage *g_image = nullptr;

void drop_image() {
  if (g_image) {
    g_image->data = nullptr; // the client's pixels, not the image's
    XDestroyImage(g_image);
    g_image = nullptr;
  }
}

// Whether the window's visual shows 32-bit pixels 0x00RRGGBB as they are.
bool plain_visual(const XWindowAttributes &a) {
  if (a.depth != 24 || !a.visual || a.visual->red_mask != 0xff0000 ||
      a.visual->green_mask != 0x00ff00 || a.visual->blue_mask != 0x0000ff)
    return false;
  int n = 0;
  bool found = false;
  if (XPixmapFormatValues *f = XListPixmapFormats(g_display, &n)) {
    for (int i = 0; i < n; i++)
      if (f[i].depth == 24 && f[i].bits_per_pixel == 32)
        found = true;
    XFree(f);
  }
  return found;
}

// Whether events wait in Xlib's queue or xcb's: writing a request may read
// what the server sent meanwhile, which leaves the connection with nothing
// to read. No system call: Xlib only takes what xcb has queued.
bool queued() { return XEventsQueued(g_display, QueuedAlready) > 0; }

// Sends what Xlib and xcb hold to the server. XFlush would also read the
// connection (two reads that find nothing, every present); xcb's flush
// hands Xlib's buffer over first and only writes.
void flush() { xcb_flush(g_xcb); }
} // namespace

bool x11_watch(SDL_Window *window) {
  x11_unwatch();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  g_display = info.info.x11.display;
  g_xwindow = info.info.x11.window;
  if (!g_display)
    return false;
  g_xcb = XGetXCBConnection(g_display);
  XWindowAttributes a;
  if (g_xwindow && XGetWindowAttributes(g_display, g_xwindow, &a) &&
      plain_visual(a)) {
    XGCValues v;
    v.graphics_exposures = False;
    g_gc = XCreateGC(g_display, g_xwindow, GCGraphicsExposures, &v);
    g_visual = a.visual;
    g_depth = a.depth;
  }
  return true;
}

void x11_unwatch() {
  if (!g_display)
    return;
  drop_image();
  if (g_gc)
    XFreeGC(g_display, g_gc);
  g_gc = nullptr;
  g_display = nullptr;
  g_xcb = nullptr;
  g_xwindow = 0;
}

bool x11_events_pending(bool look) {
  if (queued())
    return true;
  if (!look)
    return false;
  struct pollfd p = {ConnectionNumber(g_display), POLLIN, 0};
  return poll(&p, 1, 0) != 0;
}

bool x11_wait(int64_t timeout_us) {
  flush();
  if (queued())
    return true;
  struct pollfd p = {ConnectionNumber(g_display), POLLIN, 0};
  if (timeout_us < 0)
    timeout_us = 0;
  struct timespec t = {(time_t)(timeout_us / 1000000),
                       (long)(timeout_us % 1000000) * 1000};
  int n = ppoll(&p, 1, &t, nullptr);
  // A signal (SDL turns SIGINT and SIGTERM into a quit event) or an error
  // on the connection: let SDL look.
  return n != 0;
}

bool x11_present(const uint32_t *pixels, int width, int height,
                 const SDL_Rect *rects, int n) {
  if (!g_gc)
    return false;
  if (!g_image || g_image->data != (char *)pixels || g_image->width != width ||
      g_image->height != height) {
    drop_image();
    g_image = XCreateImage(g_display, g_visual, g_depth, ZPixmap, 0,
                           (char *)pixels, width, height, 32, width * 4);
    if (!g_image)
      return false;
    // The pixels are in this machine's order; Xlib swaps them for a server
    // of the other.
    const uint32_t one = 1;
    g_image->byte_order =
        *(const unsigned char *)&one == 1 ? LSBFirst : MSBFirst;
  }
  for (int i = 0; i < n; i++)
    XPutImage(g_display, g_xwindow, g_gc, g_image, rects[i].x, rects[i].y,
              rects[i].x, rects[i].y, rects[i].w, rects[i].h);
  flush();
  return true;
}

} // namespace pf

#else

namespace pf {
bool x11_watch(SDL_Window *) { return false; }
void x11_unwatch() {}
bool x11_events_pending(bool) { return true; }
bool x11_wait(int64_t) { return true; }
bool x11_present(const uint32_t *, int, int, const SDL_Rect *, int) {
  return false;
}
} // namespace pf

#endif
