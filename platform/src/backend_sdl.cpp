// Desktop backend: one SDL2 window showing the framebuffer through the
// window's own surface; SDL's event queue for input; the steady clock.
#include <stdio.h>

#include <chrono>
#include <string>

#include <SDL.h>

#include "backend.h"

namespace pf {

namespace {

SDL_Window *g_sdl_window = nullptr;
bool g_video = false;      // SDL's video subsystem is up
bool g_no_display = false; // it could not start: no display to use
bool g_minimised = false;
Uint32 g_window_id = 0;

bool init_video() {
  if (g_video)
    return true;
  if (g_no_display)
    return false;
  // The first click on an inactive window must act, not just focus it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Closing the window is a message to the program, not the end of SDL.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Present through the display's own shared-memory images, not through a
  // 3D renderer: a software 3D driver would cost far more than the copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Leave the desktop's compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "SDL: %s\n", SDL_GetError());
    g_no_display = true;
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window
  // there would run unseen for good. Only an explicit request may use them.
  const char *driver = SDL_GetCurrentVideoDriver();
  const char *asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || SDL_strcasecmp(asked, driver) != 0) &&
      (SDL_strcmp(driver, "offscreen") == 0 ||
       SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "evdev") == 0)) {
    fprintf(stderr, "SDL: no display (only the '%s' video driver)\n", driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_no_display = true;
    return false;
  }
  g_video = true;
  return true;
}

std::string latin1_to_utf8(const char *s) {
  std::string out;
  for (; *s; s++) {
    unsigned char c = (unsigned char)*s;
    if (c < 0x80) {
      out += (char)c;
    } else {
      out += (char)(0xC0 | c >> 6);
      out += (char)(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Translates an SDL event of our window; false for those that mean nothing
// to the program (releases, motion, keys, focus...).
bool translate(const SDL_Event &e, Event *out) {
  switch (e.type) {
  case SDL_QUIT:
    *out = Event{Event::Close, 0, 0, 0, 0, 0};
    return true;
  case SDL_MOUSEBUTTONDOWN:
    if (e.button.windowID != g_window_id)
      return false;
    if (e.button.button == SDL_BUTTON_LEFT)
      *out = Event{Event::Button, 0, e.button.x, e.button.y, 0, 0};
    else if (e.button.button == SDL_BUTTON_RIGHT)
      *out = Event{Event::Button, 1, e.button.x, e.button.y, 0, 0};
    else
      return false;
    return true;
  case SDL_WINDOWEVENT:
    if (e.window.windowID != g_window_id)
      return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      *out = Event{Event::Close, 0, 0, 0, 0, 0};
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      *out = Event{Event::Resize, 0, 0, 0, e.window.data1, e.window.data2};
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      g_minimised = true;
      return false;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      g_minimised = false;
      *out = Event{Event::Expose, 0, 0, 0, 0, 0};
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      *out = Event{Event::Expose, 0, 0, 0, 0, 0};
      return true;
    }
    return false;
  }
  return false;
}

} // namespace

bool backend_open(const char *title, int width, int height) {
  if (!init_video())
    return false;
  g_sdl_window = SDL_CreateWindow(
      latin1_to_utf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
      SDL_WINDOWPOS_UNDEFINED, width > 0 ? width : 1, height > 0 ? height : 1,
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!g_sdl_window) {
    fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  g_window_id = SDL_GetWindowID(g_sdl_window);
  g_minimised = false;
  return true;
}

void backend_close() {
  if (g_sdl_window) {
    SDL_DestroyWindow(g_sdl_window);
    g_sdl_window = nullptr;
    g_window_id = 0;
  }
}

void backend_show(bool visible) {
  if (!g_sdl_window)
    return;
  if (visible)
    SDL_ShowWindow(g_sdl_window);
  else
    SDL_HideWindow(g_sdl_window);
}

bool backend_poll(Event *event) {
  if (!g_video)
    return false;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (translate(e, event))
      return true;
  return false;
}

Micros backend_now() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch())
      .count();
}

bool backend_wait(Event *event, Micros deadline) {
  if (!g_video)
    return false;
  SDL_Event e;
  if (deadline == kForever) {
    if (SDL_WaitEvent(&e))
      return translate(e, event);
    return false;
  }
  Micros left = deadline - backend_now();
  if (left <= 0)
    return backend_poll(event);
  // Round up: waking before the deadline only costs another wait.
  int ms = (int)((left + 999) / 1000);
  if (SDL_WaitEventTimeout(&e, ms))
    return translate(e, event);
  return false;
}

void backend_present(Surface &s) {
  Rect r = s.dirty;
  s.dirty = Rect{};
  if (!g_sdl_window || g_minimised)
    return; // shown again later through Expose
  SDL_Surface *dst = SDL_GetWindowSurface(g_sdl_window);
  if (!dst)
    return;
  // The window surface may still have its old size just after a resize.
  if (r.right > dst->w)
    r.right = dst->w;
  if (r.bottom > dst->h)
    r.bottom = dst->h;
  if (r.empty())
    return;
  if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0)
    return;
  const uint32_t *src = s.pixels + (size_t)r.top * s.width + r.left;
  Uint8 *out = (Uint8 *)dst->pixels + (size_t)r.top * dst->pitch +
               (size_t)r.left * dst->format->BytesPerPixel;
  SDL_ConvertPixels(r.right - r.left, r.bottom - r.top, SDL_PIXELFORMAT_RGB888,
                    src, s.width * 4, dst->format->format, out, dst->pitch);
  if (SDL_MUSTLOCK(dst))
    SDL_UnlockSurface(dst);
  SDL_Rect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_UpdateWindowSurfaceRects(g_sdl_window, &rect, 1);
}

Micros backend_refresh_period() {
  int hz = 60;
  SDL_DisplayMode mode;
  if (g_sdl_window && SDL_GetWindowDisplayMode(g_sdl_window, &mode) == 0 &&
      mode.refresh_rate > 0)
    hz = mode.refresh_rate;
  return 1000000 / hz;
}

bool backend_has_display() { return init_video(); }

void backend_message_box(const char *caption, const char *text, bool warning) {
  SDL_ShowSimpleMessageBox(warning ? SDL_MESSAGEBOX_WARNING
                                   : SDL_MESSAGEBOX_INFORMATION,
                           latin1_to_utf8(caption).c_str(),
                           latin1_to_utf8(text).c_str(), g_sdl_window);
}

} // namespace pf
