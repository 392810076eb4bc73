// Input pushed from inside the process as if it came from the display, and
// the hook that pushes it when the loop would wait: by tests and the
// scenario runner on the headless backend, by the module's scenarios in the
// browser. The message loop delivers it before the display's own, in the
// order pushed, whatever the backend; a window's closing drops what is
// left. Then what the loop delivered, for whoever records it. Not part of
// Win32.
#ifndef PF_INPUT_H
#define PF_INPUT_H

#include <stdint.h>

namespace pf {

// A button press (0 left, 1 right) at client coordinates, a key press (a
// virtual-key code, with Shift or not, an auto-repeat or not), a resize of
// the client area, the close box.
void push_button(int button, int x, int y);
void push_key(int key, bool shift, bool repeat = false);
void push_resize(int width, int height);
void push_close();

// What the message loop does when it would wait, as the idle hook says.
enum class Idle {
  Wait,  // nothing to play: wait for input or the clock
  Acted, // input was pushed: look at the queues again
  Tick,  // the clock runs to the next timer at once: one timer message
  Yield, // give the page a moment (to draw, to take input), then go on
};
// Called whenever GetMessageA would wait; none at first. On the headless
// backend, whose clock is virtual, anything but Acted lets the clock jump
// to the next timer's due time (with no timer the close box is pressed), so
// that a headless message loop never blocks.
typedef Idle (*IdleHook)(void *user);
void set_idle(IdleHook idle, void *user);

// What the message loop delivered, each once and in the order delivered: a
// button or key press as its message is delivered; a timer message once it
// has been handled, that is before anything else is delivered and before
// the loop waits, so that what it drew is in the window.
struct Delivered {
  enum Kind { Tick, Button, Key } kind;
  uint64_t ticks;     // timer messages delivered so far, a Tick's included
  int button, x, y;   // Button: 0 left, 1 right; client coordinates
  int key;            // Key: its virtual-key code
  bool shift, repeat; // Key
};
// The one observer of what is delivered (the scenario runner's recorder,
// the page's link and clip); none at first.
typedef void (*Observer)(void *user, const Delivered &what);
void set_observer(Observer observer, void *user);

// The timer messages delivered since the process started: the one count of
// the ticks played.
uint64_t ticks_delivered();

// The window's client pixels, 0x00RRGGBB row after row, and its size; null
// and 0 x 0 without a window.
const uint32_t *window_pixels(int *width, int *height);

} // namespace pf

#endif
