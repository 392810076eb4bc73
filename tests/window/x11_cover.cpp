// Covers part of the screen with a plain black window, as another program's
// window would, until its standard input ends; then takes it away.
//   x11-cover X Y WIDTH HEIGHT
// Prints "mapped" once the window is on screen.
#include <stdio.h>
#include <stdlib.h>

#include <X11/Xlib.h>

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]);
  int w = atoi(argv[3]), h = atoi(argv[4]);
  if (w <= 0 || h <= 0) {
    fprintf(stderr, "%s: bad size %sx%s\n", argv[0], argv[3], argv[4]);
    return 2;
  }
  Display *dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  int screen = DefaultScreen(dpy);
  XSetWindowAttributes attrs = {};
  attrs.override_redirect = True; // placed as asked, above the others
  attrs.background_pixel = BlackPixel(dpy, screen);
  Window win =
      XCreateWindow(dpy, RootWindow(dpy, screen), x, y, (unsigned)w,
                    (unsigned)h, 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel, &attrs);
  XSelectInput(dpy, win, ExposureMask);
  XMapRaised(dpy, win);
  XEvent ev;
  XWindowEvent(dpy, win, ExposureMask, &ev); // mapped and drawn
  XSync(dpy, False);
  printf("mapped\n");
  fflush(stdout);
  while (getchar() != EOF) {
  }
  XDestroyWindow(dpy, win);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return 0;
}
