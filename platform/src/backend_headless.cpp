// Headless backend: no display, a virtual clock that advances only when the
// message loop would wait, and input pushed by tests and the scenario runner
// through the hooks of pf/testing.h.
#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <deque>
#include <string>
#include <vector>

#include "backend.h"
#include "pf/testing.h"
#include "user/user.h"

namespace pf {

namespace {
Micros g_clock = 0;
bool g_open = false;
bool g_fail_open = false;
std::deque<Event> g_events;
std::string g_title;
HeadlessIdle g_idle = nullptr;
void *g_idle_user = nullptr;
} // namespace

bool backend_open(const char *title, int, int) {
  if (g_fail_open) {
    g_fail_open = false;
    fprintf(stderr, "headless: no display\n");
    return false;
  }
  g_open = true;
  g_events.clear();
  g_title = title;
  return true;
}

void backend_close() {
  g_open = false;
  g_events.clear();
  g_title.clear();
}

void backend_show(bool) {}

void backend_set_title(const char *title) { g_title = title; }

bool backend_poll(Event *event) {
  if (g_events.empty())
    return false;
  *event = g_events.front();
  g_events.pop_front();
  return true;
}

bool backend_wait(Event *event, Micros deadline) {
  if (backend_poll(event))
    return true;
  if (g_idle && g_idle(g_idle_user))
    return backend_poll(event); // the caller looks again at its queues
  if (deadline == kForever) {
    // Nothing will ever happen: press the close box rather than hang.
    *event = Event{Event::Close, 0, 0, 0, 0, 0};
    return true;
  }
  if (deadline > g_clock)
    g_clock = deadline;
  return false;
}

Micros backend_now() { return g_clock; }

void backend_present(Surface &surface) { surface.damage.clear(); }

Micros backend_refresh_period() { return 0; }

bool backend_has_display() { return false; }

void backend_message_box(const char *, const char *, bool) {}

// ---- Hooks ----

const uint32_t *headless_pixels(int *width, int *height) {
  Surface *s = window_surface();
  if (width)
    *width = s ? s->width : 0;
  if (height)
    *height = s ? s->height : 0;
  return s ? s->pixels : nullptr;
}

bool headless_write_png(const char *path) {
  Surface *s = window_surface();
  if (!s || s->width <= 0 || s->height <= 0) {
    fprintf(stderr, "%s: no window to write\n", path);
    return false;
  }
  FILE *f = fopen(path, "wb");
  if (!f) {
    fprintf(stderr, "%s: %s\n", path, strerror(errno));
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    fclose(f);
    fprintf(stderr, "%s: out of memory\n", path);
    return false;
  }
  std::vector<png_byte> row((size_t)s->width * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(f);
    fprintf(stderr, "%s: cannot write PNG\n", path);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, s->width, s->height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s->height; y++) {
    const uint32_t *p = s->pixels + (size_t)y * s->width;
    for (int x = 0; x < s->width; x++) {
      row[3 * x] = (png_byte)(p[x] >> 16);
      row[3 * x + 1] = (png_byte)(p[x] >> 8);
      row[3 * x + 2] = (png_byte)p[x];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (fclose(f) != 0) {
    fprintf(stderr, "%s: %s\n", path, strerror(errno));
    return false;
  }
  return true;
}

void headless_push_button(int button, int x, int y) {
  g_events.push_back(Event{Event::Button, button, x, y, 0, 0});
}

void headless_push_key(int key, bool shift, bool repeat) {
  Event e{Event::Key, 0, 0, 0, 0, 0};
  e.key = key;
  e.shift = shift;
  e.repeat = repeat;
  g_events.push_back(e);
}

const std::string &headless_title() { return g_title; }

void headless_push_resize(int width, int height) {
  g_events.push_back(Event{Event::Resize, 0, 0, 0, width, height});
}

void headless_push_close() {
  g_events.push_back(Event{Event::Close, 0, 0, 0, 0, 0});
}

void headless_set_idle(HeadlessIdle idle, void *user) {
  g_idle = idle;
  g_idle_user = user;
}

void headless_fail_open(bool fail) { g_fail_open = fail; }

void headless_advance(int64_t us) { g_clock += us; }

} // namespace pf
