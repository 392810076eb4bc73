// Headless backend: no display, a virtual clock that advances only when the
// message loop would wait, and input pushed by tests and the scenario runner
// through the hooks of pf/testing.h.
#include <errno.h>
#include <png.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "backend.h"
#include "pf/testing.h"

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

// Nothing is shown: the damage stays the whole surface and drawing keeps
// none.
void backend_present(Surface &surface) { surface.damage_all(); }

Micros backend_refresh_period() { return 0; }

bool backend_has_display() { return false; }

void backend_message_box(const char *, const char *, bool) {}

// ---- Hooks ----

const uint32_t *headless_pixels(int *width, int *height) {
  const Surface *s = window_surface();
  if (width)
    *width = s ? s->width : 0;
  if (height)
    *height = s ? s->height : 0;
  return s ? s->pixels.data() : nullptr;
}

namespace {

// Encodes the surface as an 8-bit RGB PNG into F; false on a write error.
bool encode_png(const Surface &s, FILE *f) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row((size_t)s.width * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, s.width, s.height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s.height; y++) {
    const uint32_t *p = s.pixels.data() + (size_t)y * s.width;
    for (int x = 0; x < s.width; x++) {
      row[3 * x] = (png_byte)(p[x] >> 16);
      row[3 * x + 1] = (png_byte)(p[x] >> 8);
      row[3 * x + 2] = (png_byte)p[x];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

bool headless_write_png(const char *path) {
  const Surface *s = window_surface();
  if (!s || s->width <= 0 || s->height <= 0) {
    fprintf(stderr, "%s: no window to write\n", path);
    return false;
  }
  struct stat st;
  if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    fprintf(stderr, "%s: %s\n", path, strerror(EISDIR));
    return false;
  }
  // Written beside the target under a temporary name, then renamed: a
  // reader never sees half a picture, and a failure leaves the file that was
  // there. Signals wait until the temporary file is renamed or removed, and
  // past a file size limit the write fails instead of killing the process.
  std::string name = path;
  size_t slash = name.rfind('/');
  size_t cut = slash == std::string::npos ? 0 : slash + 1;
  std::string temp = name.substr(0, cut) + "." + name.substr(cut) + ".XXXXXX";
  sigset_t all, was;
  sigfillset(&all);
  sigdelset(&all, SIGXFSZ); // blocked, it would wait to kill the process
  sigprocmask(SIG_BLOCK, &all, &was);
  struct sigaction ignore, size_limit;
  memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &size_limit);
  int fd = mkstemp(&temp[0]);
  FILE *f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  int error = errno;
  bool ok = f != nullptr;
  if (ok) {
    // mkstemp makes the file private; a snapshot is meant to be shared.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    ok = encode_png(*s, f);
    error = ok ? 0 : (errno != 0 ? errno : EIO);
    if (fclose(f) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (ok && rename(temp.c_str(), path) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok)
      unlink(temp.c_str());
  } else if (fd >= 0) {
    close(fd);
    unlink(temp.c_str());
  }
  sigaction(SIGXFSZ, &size_limit, nullptr);
  sigprocmask(SIG_SETMASK, &was, nullptr);
  if (!ok)
    fprintf(stderr, "%s: %s\n", path, strerror(error));
  return ok;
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
