// Preloaded into a program to make one window-system call fail, as a broken
// or exhausted display would: PF_PANNE names it.
//   PF_PANNE=create_window   SDL_CreateWindow returns no window
//   PF_PANNE=window_surface  SDL_GetWindowSurface returns no surface, and
//                            XGetXCBConnection no connection (the backend's
//                            own way into an X11 window)
// Every other call goes through to the real library.
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

namespace {

bool panne(const char *name) {
  const char *p = getenv("PF_PANNE");
  return p && strcmp(p, name) == 0;
}

template <typename F> F real(const char *name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void set_error(const char *text) {
  typedef int (*SetError)(const char *, ...);
  if (SetError f = real<SetError>("SDL_SetError"))
    f("%s", text);
}

} // namespace

extern "C" {

void *SDL_CreateWindow(const char *title, int x, int y, int w, int h,
                       unsigned flags) {
  if (panne("create_window")) {
    set_error("injected failure of SDL_CreateWindow");
    return nullptr;
  }
  typedef void *(*F)(const char *, int, int, int, int, unsigned);
  return real<F>("SDL_CreateWindow")(title, x, y, w, h, flags);
}

void *SDL_GetWindowSurface(void *window) {
  if (panne("window_surface")) {
    set_error("injected failure of SDL_GetWindowSurface");
    return nullptr;
  }
  typedef void *(*F)(void *);
  return real<F>("SDL_GetWindowSurface")(window);
}

// xcb_connection_t *XGetXCBConnection(Display *)
void *XGetXCBConnection(void *display) {
  if (panne("window_surface"))
    return nullptr;
  typedef void *(*F)(void *);
  return real<F>("XGetXCBConnection")(display);
}
}
