// Desktop backend: one SDL2 window showing the framebuffer through the
// window's own surface; SDL's event queue for input; the steady clock.
//
// On a high-density display the window is a whole number of times larger
// than the client area: each client pixel is shown as a square block of
// window pixels, and window coordinates are divided back into client ones.
#include <stdio.h>
#include <stdlib.h>

#include <chrono>

#include <SDL.h>
#include <windows.h>

#include "backend.h"
#include "sdl_x11.h"

namespace pf {

namespace {

SDL_Window *g_sdl_window = nullptr;
Uint32 g_window_id = 0;
bool g_video = false;      // SDL's video subsystem is up
bool g_no_display = false; // it could not start: no display to use
bool g_minimised = false;
int g_scale = 1; // window pixels per client pixel, each way
// The client pixels as an SDL surface, to blit from; made again when the
// framebuffer moves or changes size.
SDL_Surface *g_client = nullptr;
// Since when the window has had no surface to draw into (0: it has one).
Micros g_no_surface_since = 0;
// How long a window may go without a surface before the program gives up.
constexpr Micros kNoSurfaceLimit = 2000000;
// Whether the backend waits on and presents to the X connection itself
// (sdl_x11.h); SDL then reads it when it has something, and every
// kPumpPeriod or so (at most twice that) for what SDL does on its own
// (signals turned into quit events, focus changes it completes later).
bool g_x11 = false;
Micros g_last_pump = 0;
constexpr Micros kPumpPeriod = 250000;
// When the connection was last found empty. A poll between two waits looks
// at it only once this is kLookPeriod old: a wait that ran out has just
// seen it empty, and a program that never waits still gets its input.
Micros g_last_look = 0;
constexpr Micros kLookPeriod = 4000;

bool init_video() {
  if (g_video || g_no_display)
    return g_video;
  // The first click on an inactive window must act, not just focus it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Closing the window is a message to the program, not the end of SDL.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Present through the display's own shared-memory images, not through a
  // 3D renderer: a software 3D driver would cost far more than the copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Leave the desktop's compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The programs read keys, never composed text: X11's table of compose
  // sequences, which SDL's keyboard set-up would otherwise parse from the
  // locale's file (a third of the start-up time), is left empty unless the
  // user names one.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  // Without a display SDL falls back to drivers that show nothing; a window
  // there would run unseen for good. Only an explicit request may use them.
  // A display that the environment names gets two more tries first: on a
  // loaded machine SDL was seen to pass over a working X server now and
  // then.
  const char *asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool named = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
  for (int attempt = 1;; attempt++) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      fprintf(stderr, "SDL: %s\n", SDL_GetError());
      g_no_display = true;
      return false;
    }
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || (asked && SDL_strcasecmp(asked, driver) == 0) ||
        (SDL_strcmp(driver, "offscreen") != 0 &&
         SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "evdev") != 0))
      return g_video = true;
    fprintf(stderr, "SDL: no display (only the '%s' video driver; %s)\n",
            driver, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!named || attempt == 3) {
      g_no_display = true;
      return false;
    }
    SDL_Delay(200);
  }
}

// How many window pixels show one client pixel for a client area of
// width x height: the environment's GDK_SCALE when it is a whole number
// from 1 up, else the display's density in whole multiples of 96 dots per
// inch; never so large that the window would not fit the display's usable
// area, never below 1.
int choose_scale(int width, int height) {
  int scale = 0;
  if (const char *v = SDL_getenv("GDK_SCALE")) {
    char *end;
    long n = strtol(v, &end, 10);
    if (*v && !*end && n >= 1 && n <= 64)
      scale = (int)n;
  }
  float hdpi, vdpi;
  if (scale == 0)
    scale = SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0
                ? (int)(SDL_min(hdpi, vdpi) / 96.0f)
                : 1;
  SDL_Rect usable;
  if (scale > 1 && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = SDL_min(scale, SDL_min(usable.w / width, usable.h / height));
  return SDL_max(scale, 1);
}

// A window coordinate as a client one: rounded down, also when negative.
int to_client(int v) {
  return v >= 0 ? v / g_scale : -((-v + g_scale - 1) / g_scale);
}

// The virtual-key code of a key, 0 for one without. Letters go by the
// layout's keycode (the key printed A is 'A' on any layout); digits by the
// key's place, since the top row of some layouts gives symbols unshifted.
int virtual_key(const SDL_Keysym &k) {
  const SDL_Keycode c = k.sym;
  if (c >= SDLK_a && c <= SDLK_z)
    return 'A' + (c - SDLK_a);
  // Both rows of scancodes run 1 to 9, then 0.
  if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_0)
    return '0' + (k.scancode - SDL_SCANCODE_1 + 1) % 10;
  if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_0 &&
      (k.mod & KMOD_NUM))
    return VK_NUMPAD0 + (k.scancode - SDL_SCANCODE_KP_1 + 1) % 10;
  if (c >= SDLK_F1 && c <= SDLK_F12)
    return VK_F1 + (c - SDLK_F1);
  static const struct {
    SDL_Keycode sdl;
    int vk;
  } kKeys[] = {{SDLK_SPACE, VK_SPACE},     {SDLK_LEFT, VK_LEFT},
               {SDLK_UP, VK_UP},           {SDLK_RIGHT, VK_RIGHT},
               {SDLK_DOWN, VK_DOWN},       {SDLK_RETURN, VK_RETURN},
               {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
               {SDLK_TAB, VK_TAB},         {SDLK_BACKSPACE, VK_BACK}};
  for (const auto &key : kKeys)
    if (c == key.sdl)
      return key.vk;
  return 0;
}

// Translates an SDL event of our window; false for those that mean nothing
// to the program (releases, motion, keys without a code, focus...).
bool translate(const SDL_Event &e, Event *out) {
  *out = Event{Event::Close};
  if (e.type == SDL_QUIT)
    return true;
  if (e.type == SDL_KEYDOWN && e.key.windowID == g_window_id) {
    out->kind = Event::Key;
    out->key = virtual_key(e.key.keysym);
    out->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    out->repeat = e.key.repeat != 0;
    return out->key != 0;
  }
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.windowID == g_window_id &&
      (e.button.button == SDL_BUTTON_LEFT ||
       e.button.button == SDL_BUTTON_RIGHT)) {
    out->kind = Event::Button;
    out->button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 0;
    out->x = to_client(e.button.x);
    out->y = to_client(e.button.y);
    return true;
  }
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != g_window_id)
    return false;
  switch (e.window.event) {
  case SDL_WINDOWEVENT_CLOSE:
    return true;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    out->kind = Event::Resize;
    out->width = e.window.data1 / g_scale;
    out->height = e.window.data2 / g_scale;
    return true;
  case SDL_WINDOWEVENT_MINIMIZED:
  case SDL_WINDOWEVENT_HIDDEN:
    g_minimised = true;
    return false;
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_MAXIMIZED:
  case SDL_WINDOWEVENT_SHOWN:
  case SDL_WINDOWEVENT_EXPOSED:
    g_minimised = false;
    out->kind = Event::Expose;
    return true;
  }
  return false;
}

// Blits the client rectangle `from` to the window surface, each client
// pixel a g_scale x g_scale block, and returns the window rectangle written.
// A window that is not a whole multiple of the client area has a strip
// narrower than a block at its right and bottom edges: the last column and
// row of blocks stretch over it.
SDL_Rect show(SDL_Surface *dst, SDL_Rect from) {
  const int k = g_scale;
  if (k == 1 && dst->format->format == g_client->format->format &&
      !SDL_MUSTLOCK(dst)) {
    // The window's own pixel layout: rows copied with memcpy, which a
    // profile of the motor showed cheaper than SDL's blit loop.
    SDL_IntersectRect(&from, &dst->clip_rect, &from);
    for (int y = from.y; y < from.y + from.h; y++)
      SDL_memcpy((Uint8 *)dst->pixels + (size_t)y * dst->pitch + from.x * 4,
                 (Uint8 *)g_client->pixels + (size_t)y * g_client->pitch +
                     from.x * 4,
                 (size_t)from.w * 4);
    return from;
  }
  const SDL_Rect to{from.x * k, from.y * k, from.w * k, from.h * k};
  SDL_Rect clipped = to; // SDL_BlitScaled clips it
  SDL_BlitScaled(g_client, &from, dst, &clipped);
  // The strips, and their corner, each from the last column or row.
  const int extra_x = from.x + from.w == g_client->w
                          ? SDL_min(dst->w - g_client->w * k, k - 1)
                          : 0;
  const int extra_y = from.y + from.h == g_client->h
                          ? SDL_min(dst->h - g_client->h * k, k - 1)
                          : 0;
  const int last_x = from.x + from.w - 1, last_y = from.y + from.h - 1;
  const int end_x = to.x + to.w, end_y = to.y + to.h;
  SDL_Rect pieces[3][2] = {
      {{last_x, from.y, 1, from.h}, {end_x, to.y, extra_x, to.h}},
      {{from.x, last_y, from.w, 1}, {to.x, end_y, to.w, extra_y}},
      {{last_x, last_y, 1, 1}, {end_x, end_y, extra_x, extra_y}}};
  for (SDL_Rect *p : pieces)
    if (p[1].w > 0 && p[1].h > 0)
      SDL_BlitScaled(g_client, &p[0], dst, &p[1]);
  SDL_Rect written{to.x, to.y, to.w + SDL_max(extra_x, 0),
                   to.h + SDL_max(extra_y, 0)};
  SDL_IntersectRect(&written, &dst->clip_rect, &written);
  return written;
}

// The window's surface to show `s` in, with g_client over its pixels; null
// when it cannot be drawn into now.
SDL_Surface *target(const Surface &s) {
  if (!g_sdl_window || g_minimised)
    return nullptr; // shown again through Expose
  SDL_Surface *dst = SDL_GetWindowSurface(g_sdl_window);
  if (!dst) {
    // A window that can never be drawn into would run unseen for good:
    // after a while without a surface, say so and end with a failure.
    const Micros now = backend_now();
    if (g_no_surface_since == 0)
      g_no_surface_since = now;
    else if (now - g_no_surface_since >= kNoSurfaceLimit) {
      fprintf(stderr, "SDL: cannot draw into the window: %s\n", SDL_GetError());
      exit(1);
    }
    return nullptr;
  }
  g_no_surface_since = 0;
  if (!g_client || g_client->pixels != s.pixels.data() ||
      g_client->w != s.width || g_client->h != s.height) {
    SDL_FreeSurface(g_client);
    g_client = SDL_CreateRGBSurfaceWithFormatFrom(
        (void *)s.pixels.data(), s.width, s.height, 32, s.width * 4,
        SDL_PIXELFORMAT_RGB888);
  }
  return g_client ? dst : nullptr;
}

} // namespace

bool backend_open(const char *title, int width, int height) {
  if (!init_video())
    return false;
  width = SDL_max(width, 1);
  height = SDL_max(height, 1);
  g_scale = choose_scale(width, height);
  g_sdl_window = SDL_CreateWindow(
      latin1_to_utf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
      SDL_WINDOWPOS_UNDEFINED, width * g_scale, height * g_scale,
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!g_sdl_window) {
    fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  g_window_id = SDL_GetWindowID(g_sdl_window);
  g_x11 = x11_watch(g_sdl_window);
  g_minimised = false;
  return true;
}

void backend_close() {
  if (!g_sdl_window)
    return;
  g_x11 = false;
  x11_unwatch();
  SDL_DestroyWindow(g_sdl_window);
  g_sdl_window = nullptr;
  g_window_id = 0;
  SDL_FreeSurface(g_client);
  g_client = nullptr;
}

void backend_set_title(const char *title) {
  if (g_sdl_window)
    SDL_SetWindowTitle(g_sdl_window, latin1_to_utf8(title).c_str());
}

void backend_show(bool visible) {
  if (g_sdl_window)
    (visible ? SDL_ShowWindow : SDL_HideWindow)(g_sdl_window);
}

// The next event of ours already in SDL's queue, without reading input.
static bool take_queued(Event *event) {
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    if (translate(e, event))
      return true;
  return false;
}

bool backend_poll(Event *event) {
  if (!g_video)
    return false;
  if (take_queued(event))
    return true;
  if (g_x11) {
    const Micros now = backend_now();
    const bool look = now - g_last_look >= kLookPeriod;
    if (!x11_events_pending(look)) {
      if (look)
        g_last_look = now;
      if (now - g_last_pump < kPumpPeriod)
        return false;
    }
    g_last_pump = now;
  }
  SDL_PumpEvents();
  return take_queued(event);
}

bool backend_wait(Event *event, Micros deadline) {
  if (!g_video)
    return false;
  if (backend_poll(event))
    return true;
  const Micros now = backend_now();
  if (deadline <= now)
    return false;
  if (g_x11) {
    // SDL's own work is left to a wake-up that comes anyway (the next tick)
    // when one comes within a period of it being due.
    const Micros pump_due = g_last_pump + kPumpPeriod;
    const Micros until =
        deadline - pump_due <= kPumpPeriod ? deadline : pump_due;
    if (!x11_wait(until - now)) {
      g_last_look = backend_now();
      return false;
    }
    // Input, or a signal that SDL turns into a quit event.
    g_last_pump = backend_now();
    SDL_PumpEvents();
    return take_queued(event);
  }
  SDL_Event e;
  // Round up: waking before the deadline only costs another wait.
  const int ms = deadline == kForever
                     ? -1
                     : (int)SDL_min((deadline - now + 999) / 1000, INT32_MAX);
  return SDL_WaitEventTimeout(&e, ms) && translate(e, event);
}

Micros backend_now() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch())
      .count();
}

void backend_present(Surface &s) {
  if (g_x11 && g_scale == 1 && g_sdl_window && !g_minimised) {
    SDL_Rect rects[RectList::kMaxRects];
    int n = 0;
    for (const Rect &d : s.damage)
      rects[n++] = SDL_Rect{d.left, d.top, d.width(), d.height()};
    if (x11_present(s.pixels.data(), s.width, rects, n)) {
      s.damage.clear();
      return;
    }
  }
  if (SDL_Surface *dst = target(s)) {
    SDL_Rect rects[RectList::kMaxRects];
    int n = 0;
    for (const Rect &d : s.damage)
      rects[n++] = show(dst, SDL_Rect{d.left, d.top, d.width(), d.height()});
    SDL_UpdateWindowSurfaceRects(g_sdl_window, rects, n);
  }
  s.damage.clear();
}

Micros backend_refresh_period() {
  SDL_DisplayMode mode;
  if (g_sdl_window && SDL_GetWindowDisplayMode(g_sdl_window, &mode) == 0 &&
      mode.refresh_rate > 0)
    return 1000000 / mode.refresh_rate;
  return 1000000 / 60;
}

bool backend_has_display() { return init_video(); }

void backend_message_box(const char *caption, const char *text, bool warning) {
  SDL_ShowSimpleMessageBox(warning ? SDL_MESSAGEBOX_WARNING
                                   : SDL_MESSAGEBOX_INFORMATION,
                           latin1_to_utf8(caption).c_str(),
                           latin1_to_utf8(text).c_str(), g_sdl_window);
}

} // namespace pf
