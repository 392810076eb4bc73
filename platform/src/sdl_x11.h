// Part of the SDL backend: the X connection behind an SDL window, used
// directly where SDL's own way costs a round trip or idle reads.
//   - Waiting: SDL's own wait reads the connection some 25 times a tick even
//     when nothing has arrived; the backend waits on it here and lets SDL
//     read only when it has something.
//   - Presenting: SDL's window surface waits for the server after every
//     update (a round trip a present); here the changed rectangles go to
//     the window through a connection of their own, from memory shared
//     with the server where it can (else in the requests), and are flushed
//     with nothing awaited: the server's word that it has read the memory
//     comes on that connection, which nothing waits on, and is read at the
//     next present.
// Apart from backend_sdl.cpp because the X11 headers' names (Expose, None,
// ...) clash with the layer's.
#ifndef PF_SDL_X11_H
#define PF_SDL_X11_H

#include <stdint.h>

#include <SDL.h>

namespace pf {

// Starts watching the X connection behind `window`. False when the window
// is not an X11 one or the build has no X11: the backend then keeps to
// SDL's own waiting and presenting and calls nothing else here.
bool x11_watch(SDL_Window *window);

// Whether X events may be waiting: events already received, or (with
// `look`) the connection readable. Without `look` no system call is made.
bool x11_events_pending(bool look);

// Blocks until the connection has something to read, a signal arrives or
// `timeout_us` microseconds pass. True unless the time ran out.
bool x11_wait(int64_t timeout_us);

// Puts rectangles of `pixels` (0x00RRGGBB, `width` a row, row after row;
// the rectangles inside them) at the same place in the window and flushes
// them to the server. False when the window's visual does not take such
// pixels as they are: the backend then presents through SDL.
bool x11_present(const uint32_t *pixels, int width, const SDL_Rect *rects,
                 int n);

// Drops what x11_watch set up, before the window goes.
void x11_unwatch();

} // namespace pf

#endif
