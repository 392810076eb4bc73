// Asks an X11 window to close as a window manager does: a WM_PROTOCOLS
// client message carrying WM_DELETE_WINDOW.
//   x11-close WINDOW_ID
#include <stdio.h>
#include <stdlib.h>

#include <X11/Xlib.h>

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
    return 2;
  }
  char *end = nullptr;
  // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. The test below turns away
  // trailing characters and zero, which is also what an empty argument gives.
  unsigned long id = strtoul(argv[1], &end, 0);
  if (!end || *end || !id) {
    fprintf(stderr, "%s: bad window id '%s'\n", argv[0], argv[1]);
    return 2;
  }
  Display *dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  XEvent ev = {};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = (Window)id;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window. XSync then waits for the request to be processed, so an error for a nonexistent window
  // arrives before the display closes.
  Status ok = XSendEvent(dpy, (Window)id, False, NoEventMask, &ev);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  if (!ok) {
    fprintf(stderr, "%s: cannot send to window %lu\n", argv[0], id);
    return 1;
  }
  return 0;
}
