// Part of the SDL backend: waiting for input on the X connection itself.
// SDL's own wait reads the connection some 25 times a tick even when nothing
// has arrived (the motor in a window made twice the system calls): when SDL
// drives the window through X11, the backend asks here first and lets SDL
// read only when the connection has something. Apart from backend_sdl.cpp
// because the X11 headers' names (Expose, None, ...) clash with the layer's.
#ifndef PF_SDL_X11_WAIT_H
#define PF_SDL_X11_WAIT_H

#include <stdint.h>

#include <SDL.h>

namespace pf {

// Starts watching the X connection behind `window`. False when the window
// is not an X11 one or the build has no X11: the backend then keeps to
// SDL's own waiting and calls nothing else here.
bool x11_watch(SDL_Window *window);

// Whether X events may be waiting: events already received, or the
// connection readable. With `read`, the connection is also read once
// (without blocking), so that events that arrived along with a reply (as
// when SDL waited for the server after presenting) are counted too.
bool x11_events_pending(bool read);

// Blocks until the connection has something to read, a signal arrives or
// `timeout_us` microseconds pass. True unless the time ran out.
bool x11_wait(int64_t timeout_us);

} // namespace pf

#endif
