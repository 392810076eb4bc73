// The keyboard: key presses from the backend as WM_KEYDOWN, and the Shift
// state that GetKeyState reports for the key message last retrieved.
#include "user.h"

namespace pf {

namespace {
// Shift as it was when the last key message was queued: what a program
// reads with GetKeyState while it handles that message.
bool g_shift = false;
// Bits of a key message's lParam: the repeat count, and "the key was
// already down" on an auto-repeat.
constexpr LPARAM kRepeatCount = 1;
constexpr LPARAM kWasDown = (LPARAM)1 << 30;
} // namespace

void key_message(const Event &ev, WPARAM *wp, LPARAM *lp) {
  g_shift = ev.shift;
  *wp = (WPARAM)ev.key;
  *lp = kRepeatCount | (ev.repeat ? kWasDown : 0);
}

} // namespace pf

SHORT WINAPI GetKeyState(int key) {
  // The high bit says the key is down; only Shift is followed.
  return key == VK_SHIFT && pf::g_shift ? (SHORT)0x8000 : 0;
}
