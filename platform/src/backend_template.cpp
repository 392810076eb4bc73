// The contract of backend.h by example: a backend whose "display" is a
// picture in memory and which has no input of its own. It runs real
// programs (in real time) and shows nothing; start a new backend from a
// copy of it. What a real backend does instead is said at each call.
#include <chrono>
#include <thread>
#include <vector>

#include "backend.h"

namespace pf {

namespace {
bool g_open = false;
// What the display shows, in client pixels.
std::vector<uint32_t> g_shown;
int g_width = 0, g_height = 0;
} // namespace

// What the template's display shows (for its test); null when closed.
const uint32_t *template_shown(int *width, int *height) {
  *width = g_width;
  *height = g_height;
  return g_open ? g_shown.data() : nullptr;
}

bool backend_open(const char *, int width, int height) {
  // Connect to the display the first time and create the window hidden,
  // scaled and titled; on failure, a line on stderr and false.
  g_open = true;
  g_width = width;
  g_height = height;
  g_shown.assign((size_t)width * height, 0);
  return true;
}

void backend_close() { g_open = false; } // and destroy the window

void backend_show(bool) {} // map or unmap the window

void backend_set_title(const char *) {} // set its caption

bool backend_poll(Event *) {
  // Read the display's queue without blocking, translate what maps to an
  // Event and skip the rest. A resize or an Expose also forgets any record
  // of what was shown.
  return false;
}

bool backend_wait(Event *event, Micros deadline) {
  if (backend_poll(event))
    return true;
  // A real backend sleeps on its input until the deadline. This one has
  // none: without a deadline nothing can ever come.
  if (deadline == kForever) {
    *event = Event{Event::Close};
    return true;
  }
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
      std::chrono::microseconds(deadline)));
  return false;
}

Micros backend_now() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch())
      .count();
}

void backend_present(Surface &s) {
  // Send each damaged rectangle, clipped to what the display shows.
  for (const Rect &d : s.damage) {
    const Rect r = d.intersect(Rect{0, 0, g_width, g_height});
    for (int y = r.top; y < r.bottom; y++)
      std::copy(s.pixels.data() + (size_t)y * s.width + r.left,
                s.pixels.data() + (size_t)y * s.width + r.right,
                g_shown.data() + (size_t)y * g_width + r.left);
  }
  s.damage.clear();
}

// A display with frames gives its frame period; a copy needs no pacing.
Micros backend_refresh_period() { return 0; }

// Whether the display can be reached, for a message box.
bool backend_has_display() { return false; }

void backend_message_box(const char *, const char *, bool) {} // modal box

} // namespace pf
