// Waiting on the X connection behind an SDL window (see sdl_x11_wait.h).
#include "sdl_x11_wait.h"

#ifdef PF_HAVE_X11

#include <poll.h>
#include <time.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace pf {

namespace {
Display *g_display = nullptr;
}

bool x11_watch(SDL_Window *window) {
  g_display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  g_display = info.info.x11.display;
  return g_display != nullptr;
}

bool x11_events_pending(bool read) {
  if (read)
    return XEventsQueued(g_display, QueuedAfterFlush) > 0;
  if (XEventsQueued(g_display, QueuedAlready) > 0)
    return true;
  struct pollfd p = {ConnectionNumber(g_display), POLLIN, 0};
  return poll(&p, 1, 0) != 0;
}

bool x11_wait(int64_t timeout_us) {
  XFlush(g_display);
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

} // namespace pf

#else

namespace pf {
bool x11_watch(SDL_Window *) { return false; }
bool x11_events_pending(bool) { return true; }
bool x11_wait(int64_t) { return true; }
} // namespace pf

#endif
