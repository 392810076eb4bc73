// Headless backend: no display, a virtual clock that advances only when the
// message loop would wait, and no input but what tests and the scenario
// runner push (pf/input.h, pf/testing.h), which USER delivers.
#include <stdio.h>

#include <string>

#include "backend.h"
#include "pf/testing.h"

namespace pf {

namespace {
Micros g_clock = 0;
bool g_fail_open = false;
std::string g_title;
} // namespace

bool backend_open(const char *title, int, int) {
  if (g_fail_open) {
    g_fail_open = false;
    fprintf(stderr, "headless: no display\n");
    return false;
  }
  g_title = title;
  return true;
}

void backend_close() { g_title.clear(); }

void backend_show(bool) {}

void backend_set_title(const char *title) { g_title = title; }

// No input of its own: what tests and the runner push, USER delivers.
bool backend_poll(Event *) { return false; }

bool backend_wait(Event *event, Micros deadline) {
  if (run_idle() == Idle::Acted)
    return false; // the caller looks again at its queues
  if (deadline == kForever) {
    // Nothing will ever happen: press the close box rather than hang.
    *event = Event{Event::Close};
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

const std::string &headless_title() { return g_title; }

void headless_fail_open(bool fail) { g_fail_open = fail; }

void headless_advance(int64_t us) { g_clock += us; }

} // namespace pf
