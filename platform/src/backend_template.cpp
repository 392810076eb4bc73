// The contract of backend.h by example: a backend whose "display" is a
// picture in memory and whose only input is what the program posts itself.
// It runs real programs (in real time) and shows nothing; start a new
// backend from a copy of it. What a real backend does instead is said at
// each call.
#include <stdio.h>

#include <chrono>
#include <deque>
#include <thread>
#include <vector>

#include "backend.h"

namespace pf {

namespace {
bool g_open = false;
// Events the display reported and the loop has not taken yet.
std::deque<Event> g_events;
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
  // Connect to the display the first time, create the window hidden, at
  // width x height client pixels (times the display's scale), with the
  // title converted from Latin-1. On failure: a line on stderr, false.
  g_open = true;
  g_width = width;
  g_height = height;
  g_shown.assign((size_t)width * height, 0);
  g_events.clear();
  return true;
}

void backend_close() {
  // Destroy the window; its events still queued mean nothing any more.
  g_open = false;
  g_events.clear();
}

void backend_show(bool) {
  // Map or unmap the window. Nothing to present here: USER damages the
  // whole surface when the window is shown.
}

void backend_set_title(const char *) {
  // Set the window's caption, converted from Latin-1.
}

bool backend_poll(Event *event) {
  // Read the display's queue without blocking; translate what maps to an
  // Event (client coordinates, divided by the display's scale; a key as its
  // virtual-key code: letters by what the layout prints on the key, digits
  // by their place, with Shift and auto-repeat as the display reports
  // them) and skip the rest. A resize also forgets any record of what was
  // shown. On Expose likewise: USER then damages the whole surface.
  if (g_events.empty())
    return false;
  *event = g_events.front();
  g_events.pop_front();
  return true;
}

bool backend_wait(Event *event, Micros deadline) {
  if (backend_poll(event))
    return true;
  // A real backend sleeps on its input (a file descriptor, the browser's
  // event loop) until the deadline. This one has no input: without a
  // deadline nothing can ever come, so the close box is pressed.
  if (deadline == kForever) {
    *event = Event{Event::Close, 0, 0, 0, 0, 0};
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
  // Copy each damaged rectangle to the display, clipped to what it shows
  // (the surface may be larger or smaller while a resize is on its way),
  // then clear the damage. Sending the bounding box instead, or comparing
  // with what is shown first, are both allowed.
  for (const Rect &d : s.damage) {
    const Rect r = d.intersect(Rect{0, 0, g_width, g_height});
    for (int y = r.top; y < r.bottom; y++)
      std::copy(s.pixels.data() + (size_t)y * s.width + r.left,
                s.pixels.data() + (size_t)y * s.width + r.right,
                g_shown.data() + (size_t)y * g_width + r.left);
  }
  s.damage.clear();
}

Micros backend_refresh_period() {
  // A display with frames gives its frame period (16,667 us at 60 Hz);
  // copying into memory needs no pacing.
  return 0;
}

bool backend_has_display() {
  // True when a message box can be shown: the display can be reached.
  return false;
}

void backend_message_box(const char *, const char *, bool) {
  // Only called when backend_has_display() is true: show a modal box and
  // return when it is dismissed.
}

} // namespace pf
