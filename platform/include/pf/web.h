// Hooks of the browser backend for what the module plays and records on its
// own (web/module.cpp): scenarios of the page's test mode and of links, the
// page's clips; their idle hook, the input they push and the observer of
// what is delivered are pf/input.h's.
// Not part of Win32: only the browser build includes this.
#ifndef PF_WEB_H
#define PF_WEB_H

#include <stdint.h>

#include <pf/input.h>

namespace pf {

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
