// Hooks of the browser backend for what the module plays and records on its
// own (web/module.cpp): scenarios of the page's test mode and of links, the
// page's clips; their idle hook and the input they push are pf/input.h's.
// Not part of Win32: only the browser build includes this.
#ifndef PF_WEB_H
#define PF_WEB_H

#include <stdint.h>

#include <pf/input.h>

namespace pf {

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

// The clock: virtual (it moves only by the idle hook's Idle::Tick), or the
// page's own, going on from where the virtual one stopped.
void web_set_virtual_clock(bool on);

// Held, nothing is shown on the page and no message box either (a link
// replaying); released, the whole picture is shown again.
void web_hold_display(bool hold);

// The page's clock in microseconds, whatever the loop's clock is.
int64_t web_real_now();

} // namespace pf

#endif
