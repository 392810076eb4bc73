// The contract between the USER half of the layer and a backend: the piece
// that owns the real (or virtual) window, the clock and the input. USER calls
// these functions and nothing else of the backend; a backend implements all
// of them in one file and reads nothing of the layer but what they are given
// and run_idle() below (backend_template.cpp states the contract by
// example).
//
// What USER does on its side, so that a backend need not:
//   - Timers. A timer is due one period after it was set, then one period
//     after each due time (not after each delivery), so that a late wake-up
//     does not slow the pace; periods are at least pf/pace.h's kTickMicros.
//     At most one WM_TIMER is pending per timer: after missed periods one
//     message comes and the next is due a period from then. USER passes the
//     earliest due time to backend_wait as its deadline.
//   - Painting. Invalidated areas become WM_PAINT; what drawing writes is
//     added to surface.damage, and USER calls backend_present when there is
//     some, at most about once per backend_refresh_period(). While the
//     damage is the whole surface, drawing adds nothing to it.
//   - Input pushed from inside the process (pf/input.h): USER delivers it
//     before the backend's own, and tells the observer what it delivers.
//   - Showing again. When the window is shown (backend_show(true)), resized
//     (Event::Resize) or exposed (Event::Expose), USER adds the whole
//     surface to the damage: the next present sends everything.
//
// All calls come from the one thread that runs the message loop; no call is
// reentered. At most one window is open at a time; a program may open
// another after closing the first.
#ifndef PF_BACKEND_H
#define PF_BACKEND_H

#include <stdint.h>

#include <string>

#include <pf/input.h>

#include "surface.h"

namespace pf {

// Time on the backend's clock, in microseconds. Only differences matter.
typedef int64_t Micros;
constexpr Micros kForever = INT64_MAX;

// One input event as USER turns it into messages.
struct Event {
  enum Kind {
    Button, // a mouse button pressed: button 0 left, 1 right; x, y client
            // pixels, (0, 0) the client area's top left (releases, motion
            // and other buttons are not events)
    Key,    // a key pressed, or repeated while held: key its virtual-key code
            // (letters by the layout's meaning, digits by their place),
            // shift whether Shift was down, repeat whether it is an
            // auto-repeat (keys without a code and releases are not events)
    Resize, // the client area now measures width x height client pixels
    Close,  // the user asked to close the window (close box, window manager,
            // the process told to end): WM_CLOSE
    Expose  // what the window shows was lost: present the whole surface
  };
  Kind kind;
  int button = 0, x = 0, y = 0;
  int width = 0, height = 0;
  int key = 0;
  bool shift = false, repeat = false;
};

// Opens the window, still hidden, with a client area of width x height
// client pixels (each at least 1) and the given title (Latin-1 bytes; the
// backend converts it as its display needs). The backend may show each
// client pixel as a block of display pixels (a high-density display); the
// program never learns of it: sizes and positions in events stay in client
// pixels. Returns false when no window can be opened (no display, refused,
// out of resources) after writing the reason to stderr.
bool backend_open(const char *title, int width, int height);

// Closes the window opened by backend_open; events of that window still
// pending are never delivered. Harmless when none is open.
void backend_close();

// Shows or hides the window. USER presents only while it is shown.
void backend_show(bool visible);

// Gives the open window a new title (Latin-1, as backend_open's).
void backend_set_title(const char *title);

// Takes the next pending event without waiting. Returns false when there is
// none. May skip looking at the display when it looked very recently and
// nothing can have come, as long as input is not delayed by more than a
// fraction of a second.
bool backend_poll(Event *event);

// Waits for the next event until the clock reaches `deadline` (kForever: no
// deadline). Returns true with the event; false when the deadline passed or
// when the wait ended early for another reason (a signal, the display's own
// housekeeping): the caller looks at its queues and waits again, so an early
// return costs only a loop. Must block (sleep in the system), never spin,
// and should return within about a millisecond after the deadline: a tick
// late by less than a period keeps its pace, since USER counts periods from
// due times. With kForever and no possible source of events (no display) a
// backend returns Close rather than block for good.
bool backend_wait(Event *event, Micros deadline);

// The current time: steady, never going back, the clock deadlines use.
Micros backend_now();

// Shows surface.damage on the display, then clears it. The surface's pixels
// are 0x00RRGGBB, surface.width x surface.height, row after row; the
// backend reads them only inside the damage's rectangles (RectList::begin()
// to end(), each inside the surface, any order), never through the GDI
// half's internals. It may send more than the rectangles cover (their
// bounding box, the whole surface), never less. Called only while the
// window is shown, only when the damage is not empty, and never twice
// within three quarters of backend_refresh_period(). The surface may not
// match the window's size while a resize is on its way: the backend clips
// to what it shows. A backend that cannot show now (a minimised window)
// clears the damage and sends Expose when it can show again. A backend
// that shows the damage later (at the display's next frame) leaves it
// until then, and USER presents again meanwhile; one that never reads the
// rectangles leaves the whole surface damaged, so that drawing keeps no
// damage for it. A display that is gone for good ends the process with a
// message on stderr and a non-zero exit code: USER has no path for it.
void backend_present(Surface &surface);

// The display's refresh period: the shortest useful time between two
// presents. 0 when presenting costs nothing and needs no pacing.
Micros backend_refresh_period();

// Whether a modal message box can be shown (a display exists). Never blocks
// and never opens anything when the answer is no.
bool backend_has_display();

// Shows a modal message box and returns when it is dismissed. Called only
// when backend_has_display() is true, with or without a window open. Text
// and caption are Latin-1; `warning` picks the warning icon over the
// information one.
void backend_message_box(const char *caption, const char *text, bool warning);

// The programs' texts are Latin-1; displays take UTF-8.
inline std::string latin1_to_utf8(const char *s) {
  std::string out;
  for (; *s; s++) {
    const unsigned char c = (unsigned char)*s;
    if (c < 0x80) {
      out += (char)c;
    } else {
      out += (char)(0xC0 | c >> 6);
      out += (char)(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// ---- Given by USER ----

// What the idle hook (pf/input.h) says to do now that the loop would wait:
// a backend that runs tests or scenarios asks it in backend_wait, and on
// Idle::Acted returns at once: what was pushed is USER's to deliver.
Idle run_idle();

} // namespace pf

#endif
