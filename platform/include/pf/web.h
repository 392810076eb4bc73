// Hooks of the browser backend for what the module plays and records on its
// own (web/module.cpp): scenarios of the page's test mode and of links, the
// page's clips; the input they push is pf/input.h's. Not part of Win32: only
// the browser build includes this.
#ifndef PF_WEB_H
#define PF_WEB_H

#include <stdint.h>

#include <pf/input.h>

namespace pf {

// What the message loop does when it would wait, as the idle hook says.
enum class WebIdle {
  Wait,  // nothing to play: wait for the page (an event or the clock)
  Acted, // input was pushed: look at the queues again
  Tick,  // the clock runs to the next timer at once: one timer message
  Yield, // give the page a moment (to draw, to take input), then go on
};
typedef WebIdle (*WebIdleHook)(void *user);
void web_set_idle(WebIdleHook idle, void *user);

// What the loop takes, whatever it comes from: each input event, and each
// timer message once it has been handled (told at the next wait, when the
// tick's drawing is done).
struct WebInput {
  enum Kind { Tick, Button, Key } kind;
  int button, x, y;   // Button
  int key;            // Key: its virtual-key code
  bool shift, repeat; // Key
};
typedef void (*WebObserver)(void *user, const WebInput &input);
void web_set_observer(WebObserver observer, void *user);

// The clock: virtual (it moves only by the idle hook's Tick), or the page's
// own, going on from where the virtual one stopped.
void web_set_virtual_clock(bool on);

// Held, nothing is shown on the page and no message box either (a link
// replaying); released, the whole picture is shown again.
void web_hold_display(bool hold);

// The page's clock in microseconds, whatever the loop's clock is.
int64_t web_real_now();

} // namespace pf

#endif
