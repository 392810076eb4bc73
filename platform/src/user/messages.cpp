// The message queue and loop: posted messages, input from the backend (keys
// with the Shift state GetKeyState reports), paint and timer messages
// generated on demand, the timers, sending and dispatching, and the default
// window procedure; the input pushed from inside the process, the idle
// hook, and the one count of what the loop delivers, told to its observer.
#include <deque>

#include <pf/input.h>
#include <pf/pace.h>

#include "user.h"

namespace pf {

namespace {

std::deque<MSG> g_posted;   // posted messages, oldest first
std::deque<Event> g_pushed; // pushed input (pf/input.h), oldest first
IdleHook g_idle = nullptr;  // and its idle hook
void *g_idle_user = nullptr;
bool g_quit = false;
int g_quit_code = 0;
Micros g_next_present = 0;
POINT g_cursor = {0, 0};
// Shift as it was when the last key message was queued: what a program
// reads with GetKeyState while it handles that message.
bool g_shift = false;
// Bits of a key message's lParam: the repeat count, and "the key was
// already down" on an auto-repeat.
constexpr LPARAM kRepeatCount = 1;
constexpr LPARAM kWasDown = (LPARAM)1 << 30;
// The shortest timer period the platform keeps.
constexpr Micros kMinPeriod = kTickMicros;

// What the loop delivered: the timer messages so far, and whether the last
// one is still to be told (once it has been handled), with its time.
Observer g_observer = nullptr;
void *g_observer_user = nullptr;
uint64_t g_ticks = 0;
bool g_tick_untold = false;
Micros g_tick_at = 0;

void tell(const Delivered &what) {
  if (g_observer)
    g_observer(g_observer_user, what);
}

// The last timer message delivered has been handled: told, if not yet.
void tell_tick() {
  if (!g_tick_untold)
    return;
  g_tick_untold = false;
  stats_note(Stat::Tick, g_tick_at, nullptr);
  tell(Delivered{Delivered::Tick, g_ticks, 0, 0, 0, 0, false, false});
}

// A timer message is being delivered at NOW.
void count_tick(Micros now) {
  tell_tick();
  g_ticks++;
  g_tick_untold = true;
  g_tick_at = now;
}

// A button or key press is being delivered, after the tick before it.
void tell_input(const Event &ev) {
  tell_tick();
  if (ev.kind == Event::Button)
    tell(Delivered{Delivered::Button, g_ticks, ev.button, ev.x, ev.y, 0, false,
                   false});
  else
    tell(Delivered{Delivered::Key, g_ticks, 0, 0, 0, ev.key, ev.shift,
                   ev.repeat});
}

void fill(MSG *msg, HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  *msg = MSG{hwnd, message, wp, lp, (DWORD)(backend_now() / 1000), g_cursor};
}

// Turns a backend event into a message. Returns false for events that are
// handled here and produce none (resize, expose).
bool event_message(const Event &ev, MSG *msg) {
  Window *w = g_window;
  switch (ev.kind) {
  case Event::Button:
    if (!w)
      return false;
    g_cursor = POINT{ev.x, ev.y};
    tell_input(ev);
    fill(msg, window_handle(w),
         ev.button == 0 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0,
         MAKELPARAM(ev.x, ev.y));
    return true;
  case Event::Key:
    if (!w)
      return false;
    g_shift = ev.shift;
    tell_input(ev);
    fill(msg, window_handle(w), WM_KEYDOWN, (WPARAM)ev.key,
         kRepeatCount | (ev.repeat ? kWasDown : 0));
    return true;
  case Event::Close:
    if (!w) {
      // Nothing left to close and nothing could ever arrive: end the loop
      // instead of blocking for good.
      fill(msg, nullptr, WM_QUIT, 0, 0);
      return true;
    }
    fill(msg, window_handle(w), WM_CLOSE, 0, 0);
    return true;
  case Event::Resize:
    if (w)
      resize_client(*w, ev.width, ev.height);
    return false;
  case Event::Expose:
    if (w)
      w->surface.damage_all();
    return false;
  }
  return false;
}

// The due timer with the earliest due time, or null; `next` receives the
// earliest due time of all timers (kForever with none).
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

// Presents what was drawn, about once per display refresh at most. Returns
// the time of the next present still to come, or kForever.
Micros present(Micros now) {
  Window *w = g_window;
  if (!w || !w->visible || w->surface.damage.empty())
    return kForever;
  if (now < g_next_present)
    return g_next_present;
  stats_note(Stat::Present, now, &w->surface.damage);
  backend_present(w->surface);
  // A quarter of a period early is allowed, so that a timer close to the
  // refresh rate (the pace against 60 Hz) has each tick shown as
  // soon as it is drawn, not on a wake-up of its own.
  Micros period = backend_refresh_period();
  g_next_present = now + period - period / 4;
  return kForever;
}

} // namespace

void set_observer(Observer observer, void *user) {
  g_observer = observer;
  g_observer_user = user;
}

uint64_t ticks_delivered() { return g_ticks; }

bool take_pushed(Event *event) {
  if (g_pushed.empty())
    return false;
  *event = g_pushed.front();
  g_pushed.pop_front();
  return true;
}

void drop_pushed() { g_pushed.clear(); }

Idle run_idle() { return g_idle ? g_idle(g_idle_user) : Idle::Wait; }

void set_idle(IdleHook idle, void *user) {
  g_idle = idle;
  g_idle_user = user;
}

void push_button(int button, int x, int y) {
  g_pushed.push_back(Event{Event::Button, button, x, y});
}

void push_key(int key, bool shift, bool repeat) {
  g_pushed.push_back(Event{Event::Key, 0, 0, 0, 0, 0, key, shift, repeat});
}

void push_resize(int width, int height) {
  g_pushed.push_back(Event{Event::Resize, 0, 0, 0, width, height});
}

void push_close() { g_pushed.push_back(Event{Event::Close}); }

} // namespace pf

using namespace pf;

BOOL WINAPI GetMessageA(LPMSG msg, HWND, UINT, UINT) {
  if (!msg)
    return -1;
  for (;;) {
    if (!g_posted.empty()) {
      *msg = g_posted.front();
      g_posted.pop_front();
      return msg->message != WM_QUIT;
    }
    if (g_quit) {
      tell_tick();
      g_quit = false;
      fill(msg, nullptr, WM_QUIT, (WPARAM)g_quit_code, 0);
      return FALSE;
    }
    // Input pushed from inside the process comes before the display's.
    Event ev;
    if (take_pushed(&ev) || backend_poll(&ev)) {
      if (event_message(ev, msg))
        return msg->message != WM_QUIT;
      continue; // a resize may have posted, invalidated or destroyed
    }
    Window *w = g_window;
    if (w && !w->update.empty()) {
      fill(msg, window_handle(w), WM_PAINT, 0, 0);
      return TRUE;
    }
    // Present before a timer too: a program whose ticks never leave the
    // loop time to wait must still be seen.
    Micros now = backend_now();
    Micros next_present = present(now);
    Micros next_timer = kForever;
    if (w) {
      if (Timer *t = due_timer(*w, now, &next_timer)) {
        // The next period counts from when this one was due, so that a
        // late wake-up does not slow the pace; after missed periods it
        // counts from now.
        t->due += t->period;
        if (t->due <= now)
          t->due = now + t->period;
        fill(msg, window_handle(w), WM_TIMER, t->id, (LPARAM)t->callback);
        count_tick(now);
        return TRUE;
      }
    }
    Micros deadline = next_timer < next_present ? next_timer : next_present;
    // A present that must wait goes with the next timer message when that
    // comes within a period: one wake-up instead of two.
    if (next_present < next_timer && next_timer != kForever &&
        next_timer - next_present <= backend_refresh_period())
      deadline = next_timer;
    tell_tick();
    if (backend_wait(&ev, deadline) && event_message(ev, msg))
      return msg->message != WM_QUIT;
  }
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  if (hwnd && !window_from(hwnd))
    return FALSE;
  MSG m;
  fill(&m, hwnd, message, wp, lp);
  g_posted.push_back(m);
  return TRUE;
}

void WINAPI PostQuitMessage(int code) {
  g_quit = true;
  g_quit_code = code;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Window *w = window_from(hwnd);
  if (!w)
    return 0;
  return w->proc(hwnd, message, wp, lp);
}

BOOL WINAPI TranslateMessage(const MSG *) { return FALSE; }

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
  if (!msg)
    return 0;
  Window *w = window_from(msg->hwnd);
  if (!w)
    return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC callback = (TIMERPROC)msg->lParam;
    callback(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wp, LPARAM) {
  Window *w = window_from(hwnd);
  if (!w)
    return 0;
  switch (message) {
  case WM_CLOSE:
    DestroyWindow(hwnd);
    return 0;
  case WM_ERASEBKGND: {
    if (!w->background || !wp)
      return 0;
    // The paint context is clipped to the update region: filling the whole
    // client rectangle through it erases exactly that region.
    RECT client = {0, 0, w->surface.width, w->surface.height};
    FillRect((HDC)wp, &client, w->background);
    return 1;
  }
  case WM_PAINT: {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  default:
    return 0;
  }
}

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

SHORT WINAPI GetKeyState(int key) {
  // The high bit says the key is down; only Shift is followed.
  return key == VK_SHIFT && g_shift ? (SHORT)0x8000 : 0;
}
