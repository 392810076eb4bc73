// The X connection behind an SDL window (see sdl_x11.h).
#include "sdl_x11.h"

#ifdef PF_HAVE_X11

#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <algorithm>

namespace pf {

namespace {
Display *g_display = nullptr;
xcb_connection_t *g_xcb = nullptr; // the same connection, under Xlib
::Window g_xwindow = 0;

// Presents go through a connection of their own, which nothing waits on: the
// server's answers to them (below) never wake the program. Null when the
// window's visual does not take the client pixels as they are, or the
// connection could not be made.
xcb_connection_t *g_out = nullptr;
xcb_gcontext_t g_gc = 0;
// The longest request the server takes, in bytes.
size_t g_request_bytes = 0;
// Rows a put request carries at most: a piece of the request per row,
// within what one system call writes.
constexpr int kRequestRows = 512;

// Where the server shares memory with the program (MIT-SHM 1.2, a memory
// file passed over the connection; none from another machine): a present
// is copied there and the server reads it from there, rather than from
// the connection. Its completion event, asked for on a present's last
// request, says the memory is free again; the next present waits for it
// only if it has not come yet. Presents larger than the memory are put
// through the connection, in order with the others; so are small ones,
// for which the completion event costs more than the copy through the
// connection saves (the generator's field view, 4,100 pixels a present:
// 0.91 % of a core against 0.82 %, program and X server; the motor's
// 9,800: 0.90 against 1.05).
constexpr size_t kSharedPixels = 1 << 15;
constexpr size_t kSharedFrom = 6144;
uint32_t *g_shared = nullptr; // null: not shared
bool g_share_tried = false;
xcb_shm_seg_t g_segment = 0;
uint8_t g_completion = 0; // the completion event's code
// The last request of the present that the memory holds, while the
// server may still be reading it.
bool g_reading = false;
uint64_t g_reading_until = 0;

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

// Sets up the shared memory on the presenting connection; leaves g_shared
// null where the server cannot share it.
void share_memory() {
  const xcb_query_extension_reply_t *ext =
      xcb_get_extension_data(g_out, &xcb_shm_id);
  if (!ext || !ext->present)
    return;
  const size_t bytes = kSharedPixels * 4;
  const int fd = memfd_create("pf-present", MFD_CLOEXEC);
  if (fd < 0)
    return;
  void *p =
      ftruncate(fd, (off_t)bytes) == 0
          ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
          : MAP_FAILED;
  if (p == MAP_FAILED) {
    close(fd);
    return;
  }
  // Both asked at once: one wait for the two answers. xcb closes the file
  // once it is sent; the mapping keeps the memory.
  const xcb_shm_query_version_cookie_t version = xcb_shm_query_version(g_out);
  g_segment = xcb_generate_id(g_out);
  const xcb_void_cookie_t attach =
      xcb_shm_attach_fd_checked(g_out, g_segment, fd, 1);
  xcb_shm_query_version_reply_t *v =
      xcb_shm_query_version_reply(g_out, version, nullptr);
  xcb_generic_error_t *error = xcb_request_check(g_out, attach);
  const bool ok = v && !error &&
                  (v->major_version > 1 ||
                   (v->major_version == 1 && v->minor_version >= 2));
  free(v);
  free(error);
  if (!ok) {
    munmap(p, bytes);
    return;
  }
  g_shared = (uint32_t *)p;
  g_completion = (uint8_t)(ext->first_event + XCB_SHM_COMPLETION);
}

// Opens the presenting connection and its graphics context on the window.
void open_out() {
  g_out = xcb_connect(DisplayString(g_display), nullptr);
  if (xcb_connection_has_error(g_out)) {
    xcb_disconnect(g_out);
    g_out = nullptr;
    return;
  }
  // The server's own limit, without asking for longer requests (a round
  // trip before the first frame).
  g_request_bytes = (size_t)xcb_get_setup(g_out)->maximum_request_length * 4;
  g_gc = xcb_generate_id(g_out);
  const uint32_t no_exposures = 0;
  xcb_create_gc(g_out, g_gc, (xcb_drawable_t)g_xwindow,
                XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
}

void close_out() {
  if (g_shared)
    munmap(g_shared, kSharedPixels * 4);
  g_shared = nullptr;
  g_share_tried = false;
  g_reading = false;
  // The server frees what the connection made.
  if (g_out)
    xcb_disconnect(g_out);
  g_out = nullptr;
}

// Whether the server has done with the shared memory, waiting for it if
// it must. Any answer to the last request read from it, or to a later one
// (its completion, or an error), says so; nothing else comes on this
// connection.
bool shared_free() {
  while (g_reading) {
    xcb_generic_event_t *e = xcb_poll_for_event(g_out);
    if (!e)
      e = xcb_wait_for_event(g_out);
    if (!e)
      return false; // the connection broke
    if (e->full_sequence >= g_reading_until)
      g_reading = false;
    free(e);
  }
  return true;
}

// Puts columns x to x + w, rows y to y + h of `pixels` (`width` a row) at
// the same place in the window through the connection: each row a piece
// of the request, read where it is.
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
    req.gc = g_gc;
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
    xcb_send_request(g_out, 0, parts + 2, &info);
    done += rows;
  }
}

// The rectangles copied one after another into the shared memory, each
// put from there; false, with nothing sent, when they do not fit in it.
bool put_shared(const uint32_t *pixels, int width, const SDL_Rect *rects,
                int n) {
  size_t total = 0;
  for (int i = 0; i < n; i++)
    total += (size_t)rects[i].w * rects[i].h;
  if (total < kSharedFrom || total > kSharedPixels)
    return false;
  // Set up at the first present that fits (the first frame is the whole
  // picture, which does not): its round trips come after it.
  if (!g_share_tried) {
    g_share_tried = true;
    share_memory();
  }
  if (!g_shared || !shared_free())
    return false;
  size_t at = 0;
  for (int i = 0; i < n; i++) {
    const SDL_Rect &r = rects[i];
    for (int y = r.y; y < r.y + r.h; y++)
      memcpy(g_shared + at + (size_t)(y - r.y) * r.w,
             pixels + (size_t)y * width + r.x, (size_t)r.w * 4);
    const xcb_void_cookie_t c = xcb_shm_put_image(
        g_out, (xcb_drawable_t)g_xwindow, g_gc, (uint16_t)r.w, (uint16_t)r.h, 0,
        0, (uint16_t)r.w, (uint16_t)r.h, (int16_t)r.x, (int16_t)r.y, 24,
        XCB_IMAGE_FORMAT_Z_PIXMAP, i == n - 1, g_segment, (uint32_t)(at * 4));
    at += (size_t)r.w * r.h;
    if (i == n - 1) {
      g_reading = true;
      g_reading_until = c.sequence;
    }
  }
  return true;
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
      plain_visual(a))
    open_out();
  return true;
}

void x11_unwatch() {
  if (!g_display)
    return;
  close_out();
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
  if (!g_out)
    return false;
  if (!put_shared(pixels, width, rects, n))
    for (int i = 0; i < n; i++)
      put(pixels, width, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
  if (xcb_flush(g_out) > 0)
    return true;
  // The connection broke: SDL presents from now on.
  close_out();
  return false;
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
