// Browser backend: the module runs inside a page whose runtime (web/page/)
// owns the canvas, the input and the clock; this file reaches it through the
// imports of module "pf".
//
// The page's runtime waits for the next event by suspending the module
// (asyncify) in pf.wait and resuming it when an event, the deadline or a
// wake-up comes. A present takes what in the damage differs from what the
// canvas shows into the canvas's copy, in the canvas's byte order, and asks
// the page for a frame only when something did; at that frame the page
// calls pf_frame, which hands it the rectangles of what changed since the
// last: a slow page shows fewer frames and never delays a tick, and a still
// picture costs no frames at all. While a frame is asked for, the damage
// waits for it: ticks that come faster than frames (a scenario on the
// virtual clock) have their pixels compared once a frame, not once a tick.
// A link replays with the display held (web_hold_display): nothing is
// presented until it is released.
//
// The module's own scenarios (pf/web.h) come in through an idle hook, as in
// the headless backend: pushed input (pf/input.h), which USER delivers, and a
// virtual clock that jumps to the next timer for each tick played. What is
// delivered, USER counts and tells the module: nothing here infers a tick.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <windows.h>

#include "backend.h"
#include "pf/web.h"

#define PF_IMPORT(name) __attribute__((import_module("pf"), import_name(#name)))

extern "C" {
// The page's clock, in microseconds (virtual in the page's test mode).
PF_IMPORT(now) double pf_js_now();
// Returns when an input event is queued, when the clock reaches `deadline`
// (microseconds; negative: none), or when the page wakes the program for
// another reason.
PF_IMPORT(wait) void pf_js_wait(double deadline);
// Gives the page a moment to draw and take input, and returns soon after.
PF_IMPORT(yield) void pf_js_yield();
// Takes the next queued input event into out[0..8], Event's fields in order
// (kind as Event::Kind numbers it, button, x, y, width, height, key, Shift,
// auto-repeat); 0 when there is none.
PF_IMPORT(next_event) int pf_js_next_event(int32_t *out);
// Titles and texts are UTF-8, with their length in bytes.
PF_IMPORT(open)
int pf_js_open(const char *title, int length, int width, int height);
PF_IMPORT(show) void pf_js_show(int visible);
PF_IMPORT(set_title) void pf_js_set_title(const char *title, int length);
PF_IMPORT(close) void pf_js_close();
// Asks for a frame: the page calls pf_frame when it draws one.
PF_IMPORT(present) void pf_js_present();
// Draws now: `rgba` holds width x height pixels as the canvas stores them;
// `rects` lists n rectangles (left, top, right, bottom) to take from it.
PF_IMPORT(draw)
void pf_js_draw(const uint8_t *rgba, int width, int height,
                const int32_t *rects, int n);
PF_IMPORT(message_box)
void pf_js_message_box(const char *caption, int caption_length,
                       const char *text, int text_length, int warning);
}

namespace pf {

namespace {

bool g_open = false;
bool g_frame_asked = false;
// The window's surface, as last given to a present.
Surface *g_surface = nullptr;

// What the module plays itself (pf/web.h).
bool g_virtual = false;
Micros g_clock = 0;  // the virtual clock
Micros g_offset = 0; // added to the page's clock once it runs again
bool g_held = false;

// What the canvas shows once the next frame is drawn, each pixel as the
// canvas's bytes R, G, B, A (0xAABBGGRR read as a little-endian word): the
// page draws from it. g_shown_width is 0 while what the canvas shows is not
// known (before the first frame, after the page lost its pixels): the next
// present then takes all of it.
std::vector<uint32_t> g_shown;
int g_shown_width = 0, g_shown_height = 0;
// The parts of g_shown that the canvas does not show yet.
RectList g_unshown;
// Pixels that presents found changed, for the page's figures.
double g_changed = 0;

// The page's next input event, if any.
bool take_page_event(Event *event) {
  int32_t e[9];
  while (pf_js_next_event(e))
    if (e[0] >= Event::Button && e[0] <= Event::Expose) {
      const Event::Kind kind = (Event::Kind)e[0];
      if (kind == Event::Expose)
        g_shown_width = 0; // the canvas lost its pixels
      *event =
          Event{kind, e[1], e[2], e[3], e[4], e[5], e[6], e[7] != 0, e[8] != 0};
      return true;
    }
  return false;
}

inline uint32_t to_canvas(uint32_t p) {
  return 0xFF000000u | (p & 0x00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
}

// Takes what changed in the rectangle r of s into g_shown, and the
// stretch of each row between its first and last changed pixel into
// g_unshown. Much of the damage is drawn again as it was (a figure erased
// and drawn in the same place, the brake's lines at every tick): only what
// differs from what the canvas shows is sent.
void take_changes(const Surface &s, const Rect &r) {
  for (int y = r.top; y < r.bottom; y++) {
    const uint32_t *in = s.pixels.data() + (size_t)y * s.width;
    uint32_t *shown = g_shown.data() + (size_t)y * s.width;
    int i = r.left, j = r.right;
    while (i < j && to_canvas(in[i]) == shown[i])
      i++;
    if (i == j)
      continue;
    while (to_canvas(in[j - 1]) == shown[j - 1])
      j--;
    for (int x = i; x < j; x++) {
      const uint32_t c = to_canvas(in[x]);
      g_changed += c != shown[x];
      shown[x] = c;
    }
    g_unshown.add(Rect{i, y, j, y + 1});
  }
}

// The damage of s taken into g_shown, then cleared.
void take_damage(Surface &s) {
  if (s.width <= 0 || s.height <= 0)
    return;
  if (s.width != g_shown_width || s.height != g_shown_height) {
    g_shown_width = s.width;
    g_shown_height = s.height;
    const size_t count = (size_t)s.width * s.height;
    g_shown.resize(count);
    for (size_t i = 0; i < count; i++)
      g_shown[i] = to_canvas(s.pixels[i]);
    g_changed += (double)count;
    g_unshown.clear();
    g_unshown.add(s.whole());
  } else {
    for (const Rect &d : s.damage)
      take_changes(s, d.intersect(s.whole()));
  }
  s.damage.clear();
}

// A present: unless a frame is asked for already, the damage taken, and a
// frame asked for if some of it changed.
void offer(Surface &s) {
  if (g_frame_asked)
    return;
  take_damage(s);
  if (!g_unshown.empty()) {
    g_frame_asked = true;
    pf_js_present();
  }
}

} // namespace

bool backend_open(const char *title, int width, int height) {
  const std::string t = latin1_to_utf8(title);
  if (!pf_js_open(t.data(), (int)t.size(), width, height)) {
    fprintf(stderr, "web: no canvas to draw in\n");
    return false;
  }
  g_open = true;
  g_frame_asked = false;
  g_surface = nullptr;
  g_shown_width = 0;
  g_unshown.clear();
  return true;
}

void backend_close() {
  if (!g_open)
    return;
  g_open = false;
  g_surface = nullptr;
  pf_js_close();
}

void backend_show(bool visible) {
  if (g_open)
    pf_js_show(visible ? 1 : 0);
}

void backend_set_title(const char *title) {
  if (!g_open)
    return;
  const std::string t = latin1_to_utf8(title);
  pf_js_set_title(t.data(), (int)t.size());
}

bool backend_poll(Event *event) { return take_page_event(event); }

bool backend_wait(Event *event, Micros deadline) {
  if (backend_poll(event))
    return true;
  switch (run_idle()) {
  case Idle::Acted:
    return false; // USER delivers what was pushed
  case Idle::Tick:
    if (deadline != kForever && deadline > g_clock)
      g_clock = deadline;
    return false;
  case Idle::Yield:
    pf_js_yield();
    return backend_poll(event);
  case Idle::Wait:
    break;
  }
  // The virtual clock stands still: only input or more to play wakes it.
  pf_js_wait(deadline == kForever || g_virtual ? -1.0
                                               : (double)(deadline - g_offset));
  return backend_poll(event);
}

Micros backend_now() {
  return g_virtual ? g_clock : (Micros)pf_js_now() + g_offset;
}

void backend_present(Surface &s) {
  g_surface = &s;
  // Held, the damage stays until released.
  if (g_open && !g_held)
    offer(s);
}

// The page paces its own frames: presenting only asks for one.
Micros backend_refresh_period() { return 0; }

bool backend_has_display() { return true; }

void backend_message_box(const char *caption, const char *text, bool warning) {
  if (g_held)
    return;
  const std::string c = latin1_to_utf8(caption), t = latin1_to_utf8(text);
  pf_js_message_box(c.data(), (int)c.size(), t.data(), (int)t.size(),
                    warning ? 1 : 0);
}

// The page's frame: the rectangles of g_shown that the canvas does not
// show yet, drawn.
extern "C" __attribute__((export_name("pf_frame"))) void pf_frame() {
  g_frame_asked = false;
  if (!g_open)
    return;
  if (g_surface && !g_held)
    take_damage(*g_surface);
  if (g_unshown.empty())
    return;
  static int32_t rects[4 * RectList::kMaxRects];
  int n = 0;
  for (const Rect &r : g_unshown) {
    const int32_t q[4] = {r.left, r.top, r.right, r.bottom};
    memcpy(rects + 4 * n++, q, sizeof q);
  }
  g_unshown.clear();
  pf_js_draw((const uint8_t *)g_shown.data(), g_shown_width, g_shown_height,
             rects, n);
}

// The pixels that presents found changed so far.
extern "C" __attribute__((export_name("pf_pixels_changed"))) double
pf_pixels_changed() {
  return g_changed;
}

// ---- What the module plays and records (pf/web.h) ----

void web_set_virtual_clock(bool on) {
  if (on == g_virtual)
    return;
  if (on)
    g_clock = backend_now();
  else
    g_offset = g_clock - (Micros)pf_js_now();
  g_virtual = on;
}

void web_hold_display(bool hold) {
  if (hold == g_held)
    return;
  g_held = hold;
  if (!hold && g_open && g_surface)
    offer(*g_surface);
}

int64_t web_real_now() { return (int64_t)pf_js_now(); }

} // namespace pf

// The numbers the page writes into next_event's events, as JSON ended by a
// zero byte: the event kinds it sends and the virtual-key codes of the keys
// it names (letters and digits are their own codes).
extern "C" __attribute__((export_name("pf_input_codes"))) const char *
pf_input_codes() {
  static char text[256];
  snprintf(text, sizeof text,
           "{\"event\":{\"Button\":%d,\"Key\":%d,\"Expose\":%d},"
           "\"vk\":{\"VK_SPACE\":%d,\"VK_LEFT\":%d,\"VK_UP\":%d,"
           "\"VK_RIGHT\":%d,\"VK_DOWN\":%d,\"VK_NUMPAD0\":%d,\"VK_F1\":%d}}",
           pf::Event::Button, pf::Event::Key, pf::Event::Expose, VK_SPACE,
           VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_NUMPAD0, VK_F1);
  return text;
}
