// Window timers: setting and killing them, and finding the one due, which
// GetMessageA delivers (user/messages.cpp).
#include "user.h"

namespace pf {

namespace {
// The shortest period the platform keeps: 64 ticks a second.
constexpr Micros kMinPeriod = 15625;
} // namespace

Timer *due_timer(Window &w, Micros now, Micros *next) {
  Timer *best = nullptr;
  Micros earliest = kForever;
  for (Timer &t : w.timers)
    if (t.due < earliest) {
      earliest = t.due;
      best = &t;
    }
  *next = earliest;
  return best && best->due <= now ? best : nullptr;
}

} // namespace pf

using namespace pf;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC callback) {
  Window *w = window_from(hwnd);
  if (!w)
    return 0;
  Micros period = (Micros)ms * 1000;
  if (period < kMinPeriod)
    period = kMinPeriod;
  Micros due = backend_now() + period;
  for (Timer &t : w->timers)
    if (t.id == id) {
      t.period = period;
      t.due = due;
      t.callback = callback;
      return id ? id : 1;
    }
  w->timers.push_back(Timer{id, period, due, callback});
  return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  Window *w = window_from(hwnd);
  if (!w)
    return FALSE;
  for (size_t i = 0; i < w->timers.size(); i++)
    if (w->timers[i].id == id) {
      w->timers.erase(w->timers.begin() + i);
      return TRUE;
    }
  return FALSE;
}
