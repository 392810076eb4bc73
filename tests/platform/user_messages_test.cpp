// The message loop: priorities, input translation, timers on the virtual
// clock, closing.
#include "backend.h"
#include "pf/pace.h"
#include "user_fixture.h"

namespace {
constexpr UINT kPrivate = 0x0400; // a message number of the program's own
} // namespace

TEST_F(UserTest, QueueOrderIsPostedInputPaintTimer) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd); // the creation's paint
  SetTimer(hwnd, 1, 1, nullptr);
  pf::headless_advance(1000000); // the timer is overdue
  InvalidateRect(hwnd, nullptr, FALSE);
  pf::push_button(0, 10, 20);
  PostMessageA(hwnd, kPrivate, 1, 2);
  PostMessageA(hwnd, kPrivate, 3, 4);

  UINT order[6];
  for (UINT &m : order)
    m = Step().message;
  EXPECT_EQ(order[0], kPrivate);
  EXPECT_EQ(order[1], kPrivate);
  EXPECT_EQ(order[2], (UINT)WM_LBUTTONDOWN);
  EXPECT_EQ(order[3], (UINT)WM_PAINT);
  EXPECT_EQ(order[4], (UINT)WM_TIMER);
  // Then nothing is pending: the next message is the timer's next period.
  EXPECT_EQ(order[5], (UINT)WM_TIMER);
  // Posted messages keep their order and parameters.
  std::vector<Received> posted;
  for (const Received &r : received)
    if (r.message == kPrivate)
      posted.push_back(r);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].wParam, 1u);
  EXPECT_EQ(posted[0].lParam, 2);
  EXPECT_EQ(posted[1].wParam, 3u);
}

TEST_F(UserTest, OverdueTimerIsPendingOnceHoweverLongTheWait) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  SetTimer(hwnd, 7, 1, nullptr);
  pf::headless_advance(10 * 1000000); // ten seconds of periods missed
  MSG first = Step();
  ASSERT_EQ(first.message, (UINT)WM_TIMER);
  EXPECT_EQ(first.wParam, 7u);
  // The next one is a whole period after that delivery, not at once.
  MSG second = Step();
  ASSERT_EQ(second.message, (UINT)WM_TIMER);
  EXPECT_GE(second.time - first.time, 15u);
  EXPECT_LE(second.time - first.time, 16u);
}

TEST_F(UserTest, LateDeliveryKeepsTheTimersPace) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  SetTimer(hwnd, 1, 1, nullptr);
  const pf::Micros set = pf::backend_now();
  pf::headless_advance(pf::kTickMicros + 5000); // the loop wakes 5 ms late
  ASSERT_EQ(Step().message, (UINT)WM_TIMER);
  ASSERT_EQ(Step().message, (UINT)WM_TIMER);
  // The second is due two periods after the timer was set, not a whole
  // period after the late first one: late wake-ups do not slow the pace.
  EXPECT_EQ(pf::backend_now() - set, 2 * pf::kTickMicros);
}

TEST_F(UserTest, TimerPeriodIsRaisedToTheSixtyFourthOfASecond) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  struct Case {
    UINT ask;
    int per_second; // timer messages in one second of virtual time
  } cases[] = {{0, pf::kTicksPerSecond},
               {1, pf::kTicksPerSecond},
               {10, pf::kTicksPerSecond},
               {15, pf::kTicksPerSecond},
               {100, 10},
               {250, 4}};
  for (const Case &c : cases) {
    SetTimer(hwnd, 1, c.ask, nullptr);
    MSG start = Step();
    ASSERT_EQ(start.message, (UINT)WM_TIMER);
    int n = 0;
    MSG m;
    do {
      m = Step();
      ASSERT_EQ(m.message, (UINT)WM_TIMER);
      n++;
    } while (m.time - start.time < 1000);
    EXPECT_EQ(n, c.per_second) << c.ask << " ms";
    EXPECT_EQ(m.time - start.time, 1000u) << c.ask << " ms";
  }
  EXPECT_TRUE(KillTimer(hwnd, 1));
  EXPECT_FALSE(KillTimer(hwnd, 1));
}

TEST_F(UserTest, TwoTimersComeInDueOrderWithTheirIds) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  SetTimer(hwnd, 1, 100, nullptr);
  SetTimer(hwnd, 2, 40, nullptr);
  std::vector<WPARAM> ids;
  for (int i = 0; i < 4; i++)
    ids.push_back(Step().wParam);
  // Due at 40, 80, 100, 120 ms.
  EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2, 1, 2}));
}

TEST_F(UserTest, ButtonPressesCarryThePackedPosition) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  const int r = Client().right - 1, b = Client().bottom - 1; // the last pixel
  struct Case {
    int button, x, y;
    UINT message;
    LPARAM lparam;
  } cases[] = {
      {0, 0, 0, WM_LBUTTONDOWN, 0},
      {1, r, b, WM_RBUTTONDOWN, r | b << 16},
      {0, 20, 20, WM_LBUTTONDOWN, 20 | 20 << 16},
      {1, 65535, 1, WM_RBUTTONDOWN, 0xffff | 1 << 16},
  };
  for (const Case &c : cases)
    pf::push_button(c.button, c.x, c.y);
  for (const Case &c : cases) {
    MSG m = Step();
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(m.lParam, c.lparam);
    EXPECT_EQ(LOWORD(m.lParam), (WORD)c.x);
    EXPECT_EQ(HIWORD(m.lParam), (WORD)c.y);
  }
}

TEST_F(UserTest, CloseBoxDestroysAndEndsTheLoopWithTheExitCode) {
  handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT *r) {
    if (m != WM_DESTROY)
      return false;
    PostQuitMessage(42);
    *r = 0;
    return true;
  };
  ASSERT_NE(Create(), nullptr);
  ShowWindow(hwnd, SW_SHOWDEFAULT);
  UpdateWindow(hwnd);
  SetTimer(hwnd, 1, 1, nullptr);
  received.clear();
  pf::push_close();

  MSG msg;
  int loops = 0;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    DispatchMessageA(&msg);
    ASSERT_LT(++loops, 10);
  }
  EXPECT_EQ(msg.message, (UINT)WM_QUIT);
  EXPECT_EQ(msg.wParam, 42u);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, (UINT)WM_CLOSE);
  EXPECT_EQ(received[1].message, (UINT)WM_DESTROY);
  // The window and its timer are gone.
  RECT rc;
  EXPECT_FALSE(GetClientRect(hwnd, &rc));
  EXPECT_EQ(pf::window_pixels(nullptr, nullptr), nullptr);
  hwnd = nullptr;
}

TEST_F(UserTest, IdleCallbackRunsOnlyWhenTheLoopWouldWait) {
  struct State {
    HWND hwnd;
    int calls = 0;
    size_t received_at_first_call = 0;
  } st;
  ASSERT_NE(Create(), nullptr);
  st.hwnd = hwnd;
  PostMessageA(hwnd, kPrivate, 0, 0);
  pf::push_button(0, 1, 1);
  pf::set_idle(
      [](void *u) {
        State &s = *static_cast<State *>(u);
        if (s.calls++ == 0) {
          s.received_at_first_call = received.size();
          pf::push_button(1, 5, 6);
          return pf::Idle::Acted;
        }
        return pf::Idle::Tick; // no timer: the close box is pressed
      },
      &st);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0))
    DispatchMessageA(&msg);
  hwnd = nullptr;
  // The post, the press and the creation's paint all came before the idle
  // callback was asked.
  EXPECT_EQ(st.calls, 2);
  ASSERT_GE(st.received_at_first_call, 4u);
  EXPECT_EQ(received[1].message, kPrivate);
  EXPECT_EQ(received[2].message, (UINT)WM_LBUTTONDOWN);
  EXPECT_EQ(received[3].message, (UINT)WM_PAINT);
  EXPECT_EQ(Count(WM_RBUTTONDOWN), 1);
  EXPECT_EQ(Count(WM_CLOSE), 1);
  EXPECT_EQ(Count(WM_DESTROY), 1);
}

TEST_F(UserTest, SentMessagesReachTheProcedureAtOnce) {
  ASSERT_NE(Create(), nullptr);
  handler = [](HWND, UINT m, WPARAM w, LPARAM l, LRESULT *r) {
    if (m != kPrivate)
      return false;
    *r = (LRESULT)(w + l);
    return true;
  };
  EXPECT_EQ(SendMessageA(hwnd, kPrivate, 40, 2), 42);
  EXPECT_EQ(DefWindowProcA(hwnd, kPrivate, 1, 1), 0);
}

// The one count of what the loop delivers: handlers that take longer than a
// period (timers come due while the program is busy, not while the loop
// waits), input pushed from a handler and from the idle hook; the observer
// is told each delivery once, in the order the program got them, each tick
// with the count so far and after what it drew.
TEST_F(UserTest, ObserverIsToldEachDeliveryOnceInOrderHoweverLongTheHandling) {
  struct Log {
    std::string got, told; // T a tick, B a button, K a key
    uint64_t start = 0;
    uint64_t ticks = 0; // timer messages the program got
    int wrong_counts = 0, undrawn = 0, idle_calls = 0;
  } log;
  log.start = pf::ticks_delivered();
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT *) {
    if (m == WM_TIMER) {
      log.got += 'T';
      log.ticks++;
      Fill(RGB(0, 0, (int)(log.ticks % 256)));
      pf::headless_advance((int64_t)(log.ticks % 4) * 9000);
      if (log.ticks % 5 == 0)
        pf::push_key('A', false);
    } else if (m == WM_LBUTTONDOWN) {
      log.got += 'B';
      pf::headless_advance(40000); // more than two periods
    } else if (m == WM_KEYDOWN) {
      log.got += 'K';
    }
    return false;
  };
  struct Guard {
    ~Guard() { pf::set_observer(nullptr, nullptr); }
  } guard;
  pf::set_observer(
      [](void *u, const pf::Delivered &d) {
        Log &l = *static_cast<Log *>(u);
        l.told += d.kind == pf::Delivered::Tick     ? 'T'
                  : d.kind == pf::Delivered::Button ? 'B'
                                                    : 'K';
        if (d.ticks - l.start != l.ticks)
          l.wrong_counts++;
        if (d.kind == pf::Delivered::Tick &&
            Pixel(3, 3) != RGB(0, 0, (int)(l.ticks % 256)))
          l.undrawn++;
      },
      &log);
  pf::set_idle(
      [](void *u) {
        Log &l = *static_cast<Log *>(u);
        if (++l.idle_calls % 7 == 0) {
          pf::push_button(0, 10, 10);
          return pf::Idle::Acted;
        }
        return pf::Idle::Wait;
      },
      &log);
  SetTimer(hwnd, 1, 1, nullptr);
  for (int i = 0; i < 300; i++)
    Step();
  EXPECT_GT(log.ticks, 100u);
  EXPECT_NE(log.got.find("TK"), std::string::npos);
  EXPECT_NE(log.got.find("TB"), std::string::npos);
  // The last tick is told once the loop looks for what comes next.
  pf::push_close();
  Step();
  EXPECT_EQ(log.told, log.got);
  EXPECT_EQ(pf::ticks_delivered() - log.start, log.ticks);
  EXPECT_EQ(log.wrong_counts, 0);
  EXPECT_EQ(log.undrawn, 0);
}
