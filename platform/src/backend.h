// The contract between the USER half of the layer and a backend: the piece
// that owns the real (or virtual) window, the clock and the input. USER calls
// these functions only; each backend implements all of them in one file
// (backend_sdl.cpp, backend_headless.cpp). A new backend implements this
// header and nothing else.
//
// All calls come from the one thread that runs the message loop. At most one
// window is open at a time.
#ifndef PF_BACKEND_H
#define PF_BACKEND_H

#include <stdint.h>

#include "surface.h"

namespace pf {

// Time on the backend's clock, in microseconds. Only differences matter.
typedef int64_t Micros;
constexpr Micros kForever = INT64_MAX;

// One input event as USER turns it into messages.
struct Event {
  enum Kind {
    Button, // a mouse button pressed: button 0 left, 1 right; x, y client
    Resize, // the client area now measures width x height
    Close,  // the user asked to close the window (close box, window manager)
    Expose  // the backend lost what it showed: present the whole surface again
  };
  Kind kind;
  int button, x, y;
  int width, height;
};

// Opens the window, still hidden, with a client area of width x height and
// the given title (Latin-1 bytes; the backend converts it as its display
// needs). Returns false when no window can be opened (no display, ...) after
// writing the reason to stderr.
bool backend_open(const char *title, int width, int height);

// Closes the window opened by backend_open. Harmless when none is open.
void backend_close();

// Shows or hides the window. A shown window starts presenting.
void backend_show(bool visible);

// Takes the next pending input event without waiting. Returns false when
// there is none.
bool backend_poll(Event *event);

// Waits for the next input event until the clock reaches `deadline`
// (kForever: no deadline). Returns true with the event, or false when the
// deadline passed, or when the wait ended early for another reason (the
// caller then looks at its queues again). Must block, not spin.
bool backend_wait(Event *event, Micros deadline);

// The current time.
Micros backend_now();

// Shows what surface.damage covers (rectangles inside the surface) on the
// display, then clears the damage. Called only when the damage is not
// empty, and never twice within three quarters of backend_refresh_period().
// The backend reads the damage only through its rectangles (damage.h); it
// may send more than they cover, never less. A minimised window may drop
// them: the backend sends Expose when it is shown again.
void backend_present(Surface &surface);

// The display's refresh period: the shortest useful time between two
// presents. 0 when presenting costs nothing and needs no pacing.
Micros backend_refresh_period();

// Whether a modal message box can be shown (a display exists). Never blocks
// and never opens anything when the answer is no.
bool backend_has_display();

// Shows a modal message box and returns when it is dismissed. Called only
// when backend_has_display() is true.
void backend_message_box(const char *caption, const char *text, bool warning);

} // namespace pf

#endif
