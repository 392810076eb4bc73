// Window classes: registration and lookup by name.
#include <string.h>

#include <vector>

#include "user.h"

namespace pf {

namespace {
std::vector<WindowClass> &classes() {
  static std::vector<WindowClass> list;
  return list;
}
} // namespace

const WindowClass *find_class(const char *name) {
  if (!name)
    return nullptr;
  for (const WindowClass &c : classes())
    if (c.name == name)
      return &c;
  return nullptr;
}

} // namespace pf

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *wc) {
  using namespace pf;
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc ||
      !wc->lpszClassName || !wc->lpszClassName[0] ||
      find_class(wc->lpszClassName))
    return 0;
  classes().push_back({wc->lpszClassName, wc->lpfnWndProc, wc->hbrBackground});
  // Atoms of registered classes start at 0xC000.
  return (ATOM)(0xC000 + classes().size() - 1);
}
