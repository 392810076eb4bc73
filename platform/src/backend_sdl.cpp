// Desktop backend: one SDL2 window showing the framebuffer through the
// window's own surface; SDL's event queue for input; the steady clock.
//
// On a high-density display the window is a whole number of times larger
// than the client area: each client pixel is shown as a square block of
// window pixels, and window coordinates are divided back into client ones.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend.h"
#include "sdl_x11_wait.h"

namespace pf {

namespace {

SDL_Window *g_sdl_window = nullptr;
bool g_video = false;      // SDL's video subsystem is up
bool g_no_display = false; // it could not start: no display to use
bool g_minimised = false;
Uint32 g_window_id = 0;
int g_scale = 1; // window pixels per client pixel, each way
// Since when the window has had no surface to draw into (0: it has one).
int64_t g_no_surface_since = 0;
// The X connection is watched directly (see sdl_x11_wait.h); SDL is then
// asked to read it only when it has something, and at least every
// kPumpPeriod for whatever SDL does on its own (signals turned into quit
// events, focus changes it completes later).
bool g_x11 = false;
bool g_x11_read = true; // the connection may hold events not yet counted
int64_t g_last_pump = 0;
constexpr int64_t kPumpPeriod = 250000; // microseconds

// What the window shows, as last sent: a present sends only the part of the
// dirty rectangle that differs from it, and nothing when nothing does.
// Forgotten whenever the window may have lost its pixels. When the window's
// surface holds the client pixels as they are (one window pixel each, in
// the layer's own 0x00RRGGBB), that surface is itself the record: changed
// pixels are compared with it and written straight into it. Otherwise a
// copy is kept here and the window surface is filled from it.
struct Shown {
  std::vector<uint32_t> copy;
  uint32_t *pixels = nullptr; // the copy, or the window surface's pixels
  size_t pitch = 0;           // in pixels
  int width = 0, height = 0;  // of the client pixels it holds
  bool direct = false;        // pixels are the window surface's
  bool valid = false;
};
Shown g_shown;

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
  // The programs read no keys: X11's table of compose sequences, which SDL's
  // keyboard set-up would otherwise parse from the locale's file (a third
  // of the start-up time), is left empty unless the user names one.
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
      break;
    fprintf(stderr, "SDL: no display (only the '%s' video driver; %s)\n",
            driver, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!named || attempt == 3) {
      g_no_display = true;
      return false;
    }
    SDL_Delay(200);
  }
  g_video = true;
  return true;
}

// The scale the environment asks for through its usual variable, GDK_SCALE:
// a whole number from 1 up; 0 when unset or anything else.
int environment_scale() {
  const char *v = SDL_getenv("GDK_SCALE");
  if (!v || !*v)
    return 0;
  char *end;
  long n = strtol(v, &end, 10);
  if (*end || n < 1 || n > 64)
    return 0;
  return (int)n;
}

// How many window pixels show one client pixel for a client area of
// width x height: the environment's scale when it gives one, else the
// display's density in whole multiples of 96 dots per inch; never so large
// that the window would not fit the display's usable area, never below 1.
int choose_scale(int width, int height) {
  int scale = environment_scale();
  if (scale == 0) {
    float hdpi = 0, vdpi = 0;
    scale = 1;
    if (SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0 && hdpi > 0 &&
        vdpi > 0)
      scale = (int)((hdpi < vdpi ? hdpi : vdpi) / 96.0f);
  }
  SDL_Rect usable;
  if (scale > 1 && width > 0 && height > 0 &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    int fit = usable.w / width < usable.h / height ? usable.w / width
                                                   : usable.h / height;
    if (scale > fit)
      scale = fit;
  }
  return scale < 1 ? 1 : scale;
}

// A window coordinate as a client one: rounded down, also when negative.
int to_client(int v) {
  return v >= 0 ? v / g_scale : -((-v + g_scale - 1) / g_scale);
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
      *out = Event{Event::Button,         0, to_client(e.button.x),
                   to_client(e.button.y), 0, 0};
    else if (e.button.button == SDL_BUTTON_RIGHT)
      *out = Event{Event::Button,         1, to_client(e.button.x),
                   to_client(e.button.y), 0, 0};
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
      g_shown.valid = false;
      *out = Event{Event::Resize,           0, 0, 0, e.window.data1 / g_scale,
                   e.window.data2 / g_scale};
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      g_minimised = true;
      return false;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      g_minimised = false;
      g_shown.valid = false;
      *out = Event{Event::Expose, 0, 0, 0, 0, 0};
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      g_shown.valid = false;
      *out = Event{Event::Expose, 0, 0, 0, 0, 0};
      return true;
    }
    return false;
  }
  return false;
}

// Present statistics, only when PF_BENCH_STATS is set, written to stderr at
// exit: rectangles offered, sent, and found unchanged (so not sent), and
// the wall-clock time of the first one sent.
struct PresentStats {
  bool on = false;
  long long offered = 0, sent = 0, unchanged = 0;
  long long compared_px = 0, sent_px = 0; // pixels compared and sent
  long long first_us = 0;                 // since the epoch
};
PresentStats &present_stats() {
  static PresentStats *s = [] {
    PresentStats *p = new PresentStats;
    const char *v = SDL_getenv("PF_BENCH_STATS");
    p->on = v && *v && *v != '0';
    if (p->on)
      atexit([] {
        const PresentStats &k = present_stats();
        fprintf(stderr,
                "pf-stats: presents %lld offered, %lld sent, %lld unchanged "
                "not sent; first frame sent at %lld us; pixels %lld "
                "compared, %lld sent\n",
                k.offered, k.sent, k.unchanged, k.first_us, k.compared_px,
                k.sent_px);
      });
    return p;
  }();
  return *s;
}

// Rectangles that together cover what changed: each changed stretch of a
// row joins a rectangle that it nearly touches, or starts one; past
// kMaxRects the last one grows.
constexpr int kMaxRects = 16;
constexpr int kSlack = 16; // columns, and rows, a rectangle may bridge
struct Changes {
  Rect rects[kMaxRects];
  int n = 0;
  void add(int y, int x0, int x1) {
    for (int i = n - 1; i >= 0; i--) {
      Rect &r = rects[i];
      if (r.bottom + kSlack >= y && y + kSlack >= r.top &&
          x0 <= r.right + kSlack && x1 + kSlack >= r.left) {
        grow(r, y, x0, x1);
        return;
      }
    }
    if (n < kMaxRects) {
      rects[n++] = Rect{x0, y, x1, y + 1};
      return;
    }
    grow(rects[n - 1], y, x0, x1);
  }
  static void grow(Rect &r, int y, int x0, int x1) {
    r = r.unite(Rect{x0, y, x1, y + 1});
  }
};

bool direct_surface(const SDL_Surface *dst) {
  return g_scale == 1 && dst->format->format == SDL_PIXELFORMAT_RGB888 &&
         !SDL_MUSTLOCK(dst);
}

// Records the whole of s as shown, from scratch.
void reset_shown(const Surface &s, SDL_Surface *dst) {
  Shown &k = g_shown;
  k.direct = direct_surface(dst);
  if (k.direct) {
    k.pixels = (uint32_t *)dst->pixels;
    k.pitch = (size_t)dst->pitch / 4;
    k.width = s.width < dst->w ? s.width : dst->w;
    k.height = s.height < dst->h ? s.height : dst->h;
  } else {
    k.copy.assign(s.pixels, s.pixels + (size_t)s.width * s.height);
    k.pixels = k.copy.data();
    k.pitch = (size_t)s.width;
    k.width = s.width;
    k.height = s.height;
  }
  for (int y = 0; k.direct && y < k.height; y++)
    memcpy(k.pixels + (size_t)y * k.pitch, s.pixels + (size_t)y * s.width,
           (size_t)k.width * 4);
  k.valid = true;
}

// Records columns lo <= x < hi of row y as shown, adding what differs to
// `out`.
void compare_row(const Surface &s, int y, int lo, int hi, Changes *out) {
  Shown &k = g_shown;
  const uint32_t *a = s.pixels + (size_t)y * s.width + lo;
  uint32_t *b = k.pixels + (size_t)y * k.pitch + lo;
  const size_t w = (size_t)(hi - lo);
  present_stats().compared_px += (long long)w;
  if (memcmp(a, b, w * 4) == 0)
    return;
  size_t i = 0, j = w;
  while (a[i] == b[i])
    i++;
  while (a[j - 1] == b[j - 1])
    j--;
  memcpy(b + i, a + i, (j - i) * 4);
  out->add(y, lo + (int)i, lo + (int)j);
}

// What differs, within the damage, from what the window shows, now
// recorded as shown.
void find_changes(const Surface &s, const Damage &damage, SDL_Surface *dst,
                  Changes *out) {
  out->n = 0;
  Shown &k = g_shown;
  const bool direct = direct_surface(dst);
  const bool same =
      direct ? k.pixels == dst->pixels &&
                   k.width == (s.width < dst->w ? s.width : dst->w) &&
                   k.height == (s.height < dst->h ? s.height : dst->h)
             : k.width == s.width && k.height == s.height;
  const Rect window{0, 0, dst->w / g_scale, dst->h / g_scale};
  if (!k.valid || k.direct != direct || !same) {
    reset_shown(s, dst);
    const Rect r = damage.bounds().intersect(window);
    if (!r.empty())
      out->rects[out->n++] = r;
    return;
  }
  const Rect shown = window.intersect(Rect{0, 0, k.width, k.height});
  for (const Rect &d : damage) {
    const Rect r = d.intersect(shown);
    for (int y = r.top; y < r.bottom && r.left < r.right; y++)
      compare_row(s, y, r.left, r.right, out);
  }
}

// Copies the client rectangle r of s to dst enlarged g_scale times: each
// row converted once to dst's format, each pixel repeated across, then the
// row repeated down. A window whose size is not a whole multiple of the
// client area has a strip narrower than one block at its right and bottom
// edges: the last column and row of blocks stretch over it. Returns the
// window rectangle written.
SDL_Rect copy_scaled(const Surface &s, Rect r, SDL_Surface *dst) {
  static std::vector<Uint8> row;
  const int k = g_scale, w = r.right - r.left;
  const int bpp = dst->format->BytesPerPixel;
  int extra_x = r.right == s.width ? dst->w - s.width * k : 0;
  int extra_y = r.bottom == s.height ? dst->h - s.height * k : 0;
  extra_x = extra_x < 0 ? 0 : extra_x < k ? extra_x : k - 1;
  extra_y = extra_y < 0 ? 0 : extra_y < k ? extra_y : k - 1;
  const size_t span = ((size_t)w * k + extra_x) * bpp;
  row.resize((size_t)w * bpp);
  for (int y = r.top; y < r.bottom; y++) {
    SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGB888,
                      s.pixels + (size_t)y * s.width + r.left, s.width * 4,
                      dst->format->format, row.data(), w * bpp);
    Uint8 *first = (Uint8 *)dst->pixels + (size_t)y * k * dst->pitch +
                   (size_t)r.left * k * bpp;
    Uint8 *o = first;
    if (bpp == 4) {
      const Uint32 *in = (const Uint32 *)row.data();
      Uint32 *o32 = (Uint32 *)first;
      for (int x = 0; x < w; x++)
        for (int i = 0; i < k; i++)
          *o32++ = in[x];
    } else {
      for (int x = 0; x < w; x++)
        for (int i = 0; i < k; i++, o += bpp)
          memcpy(o, &row[(size_t)x * bpp], bpp);
    }
    o = first + (size_t)w * k * bpp;
    for (int i = 0; i < extra_x; i++, o += bpp)
      memcpy(o, o - bpp, bpp);
    const int rows = y + 1 == s.height ? k + extra_y : k;
    for (int j = 1; j < rows; j++)
      memcpy(first + (size_t)j * dst->pitch, first, span);
  }
  return SDL_Rect{r.left * k, r.top * k, (r.right - r.left) * k + extra_x,
                  (r.bottom - r.top) * k + extra_y};
}

} // namespace

bool backend_open(const char *title, int width, int height) {
  if (!init_video())
    return false;
  if (width < 1)
    width = 1;
  if (height < 1)
    height = 1;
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
  g_shown.valid = false;
  return true;
}

void backend_close() {
  if (g_sdl_window) {
    x11_unwatch();
    g_x11 = false;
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
  if (!g_x11) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (translate(e, event))
        return true;
    return false;
  }
  if (take_queued(event))
    return true;
  Micros now = backend_now();
  bool pending = x11_events_pending(g_x11_read);
  g_x11_read = false;
  if (!pending && now - g_last_pump < kPumpPeriod)
    return false;
  g_last_pump = now;
  SDL_PumpEvents();
  return take_queued(event);
}

Micros backend_now() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch())
      .count();
}

bool backend_wait(Event *event, Micros deadline) {
  if (!g_video)
    return false;
  if (g_x11) {
    if (backend_poll(event))
      return true;
    Micros now = backend_now();
    if (deadline <= now)
      return false;
    Micros until = g_last_pump + kPumpPeriod;
    if (!x11_wait((deadline < until ? deadline : until) - now))
      return false;
    // Input, or a signal that SDL turns into a quit event.
    g_last_pump = backend_now();
    g_x11_read = false;
    SDL_PumpEvents();
    return take_queued(event);
  }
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
  const Damage damage = s.damage;
  s.damage.clear();
  if (!g_sdl_window || g_minimised)
    return; // shown again later through Expose
  SDL_Surface *dst = SDL_GetWindowSurface(g_sdl_window);
  if (!dst) {
    // A window that can never be drawn into would run unseen for good:
    // after two seconds without a surface, say so and end with a failure.
    Micros now = backend_now();
    if (g_no_surface_since == 0)
      g_no_surface_since = now;
    else if (now - g_no_surface_since >= 2000000) {
      fprintf(stderr, "SDL: cannot draw into the window: %s\n", SDL_GetError());
      exit(1);
    }
    return;
  }
  g_no_surface_since = 0;
  PresentStats &stats = present_stats();
  stats.offered++;
  static Changes changes;
  find_changes(s, damage, dst, &changes);
  if (changes.n == 0) {
    stats.unchanged++;
    return;
  }
  if (stats.on && stats.sent++ == 0)
    stats.first_us = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  SDL_Rect rects[kMaxRects];
  const bool fill = !g_shown.direct; // the window surface still to be filled
  if (fill && SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0)
    return;
  for (int i = 0; i < changes.n; i++) {
    const Rect &c = changes.rects[i];
    stats.sent_px += (long long)(c.right - c.left) * (c.bottom - c.top);
    if (!fill) {
      rects[i] = SDL_Rect{c.left, c.top, c.right - c.left, c.bottom - c.top};
      continue;
    }
    if (g_scale > 1) {
      rects[i] = copy_scaled(s, c, dst);
      continue;
    }
    const uint32_t *src = s.pixels + (size_t)c.top * s.width + c.left;
    Uint8 *out = (Uint8 *)dst->pixels + (size_t)c.top * dst->pitch +
                 (size_t)c.left * dst->format->BytesPerPixel;
    SDL_ConvertPixels(c.right - c.left, c.bottom - c.top,
                      SDL_PIXELFORMAT_RGB888, src, s.width * 4,
                      dst->format->format, out, dst->pitch);
    rects[i] = SDL_Rect{c.left, c.top, c.right - c.left, c.bottom - c.top};
  }
  if (fill && SDL_MUSTLOCK(dst))
    SDL_UnlockSurface(dst);
  SDL_UpdateWindowSurfaceRects(g_sdl_window, rects, changes.n);
  g_x11_read = true; // SDL waited for the server, reading what came first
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
