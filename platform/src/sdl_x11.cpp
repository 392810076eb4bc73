// The X connection behind an SDL window (see sdl_x11.h).
#include "sdl_x11.h"

#ifdef PF_HAVE_X11

#include <poll.h>
#include <sys/uio.h>
#include <time.h>

#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <algorithm>

namespace pf {

namespace {
Display *g_display = nullptr;
xcb_connection_t *g_xcb = nullptr; // the same connection, under Xlib
::Window g_xwindow = 0;
// What presenting puts through: null when the visual does not take the
// client pixels as they are.
GC g_gc = nullptr;
// The longest request the server takes, in bytes.
size_t g_request_bytes = 0;
// Rows a put request carries at most: a piece of the request per row,
// within what one system call writes.
constexpr int kRequestRows = 512;
// Whether the window shows 32-bit pixels 0x00RRGGBB, in this machine's
// byte order, as they are.
bool plain_visual(const XWindowAttributes &a) {
  const uint32_t one = 1;
  const int order = *(const unsigned char *)&one == 1 ? LSBFirst : MSBFirst;
  if (a.depth != 24 || !a.visual || a.visual->red_mask != 0xff0000 ||
      a.visual->green_mask != 0x00ff00 || a.visual->blue_mask != 0x0000ff ||
      ImageByteOrder(g_display) != order)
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

// Xlib's request count when its buffer was last found empty.
unsigned long g_flushed_at = 0;

// Sends what xcb holds to the server (Xlib handed its buffer over when
// the first put was queued). XFlush would also read the connection (two
// reads that find nothing, every present).
void flush() {
  xcb_flush(g_xcb);
  g_flushed_at = XNextRequest(g_display);
}

// Puts columns x to x + w, rows y to y + h of `pixels` (`width` a row) at
// the same place in the window: requests queued in xcb (which has Xlib hand
// over its own first), each row a piece read where it is.
void put(const uint32_t *pixels, int width, int x, int y, int w, int h) {
  const size_t row_bytes = (size_t)w * 4;
  const int most = (int)std::max<size_t>(
      1, std::min<size_t>(kRequestRows, (g_request_bytes - 32) / row_bytes));
  for (int done = 0; done < h;) {
    const int rows = std::min(h - done, most);
    xcb_put_image_request_t req = {};
    req.major_opcode = XCB_PUT_IMAGE;
    req.format = XCB_IMAGE_FORMAT_Z_PIXMAP;
    req.drawable = (xcb_drawable_t)g_xwindow;
    req.gc = (xcb_gcontext_t)XGContextFromGC(g_gc);
    req.width = (uint16_t)w;
    req.height = (uint16_t)rows;
    req.dst_x = (int16_t)x;
    req.dst_y = (int16_t)(y + done);
    req.depth = 24;
    // The first two pieces are xcb's own.
    struct iovec parts[3 + kRequestRows];
    parts[2] = {&req, sizeof req};
    for (int i = 0; i < rows; i++)
      parts[3 + i] = {(void *)(pixels + (size_t)(y + done + i) * width + x),
                      row_bytes};
    xcb_protocol_request_t info = {(size_t)rows + 1, nullptr, XCB_PUT_IMAGE, 1};
    xcb_send_request(g_xcb, 0, parts + 2, &info);
    done += rows;
  }
}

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
  if (g_xcb && g_xwindow && XGetWindowAttributes(g_display, g_xwindow, &a) &&
      plain_visual(a)) {
    XGCValues v;
    v.graphics_exposures = False;
    g_gc = XCreateGC(g_display, g_xwindow, GCGraphicsExposures, &v);
    g_request_bytes = (size_t)xcb_get_maximum_request_length(g_xcb) * 4;
  }
  return true;
}

void x11_unwatch() {
  if (!g_display)
    return;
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
  // SDL's own requests may wait in Xlib's buffer; XFlush also reads.
  if (XNextRequest(g_display) != g_flushed_at) {
    XFlush(g_display);
    g_flushed_at = XNextRequest(g_display);
  }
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

bool x11_present(const uint32_t *pixels, int width, const SDL_Rect *rects,
                 int n) {
  if (!g_gc)
    return false;
  for (int i = 0; i < n; i++)
    put(pixels, width, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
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
bool x11_present(const uint32_t *, int, const SDL_Rect *, int) { return false; }
} // namespace pf

#endif
