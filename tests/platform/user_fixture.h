// A test window on the headless backend whose procedure records every
// message it gets and lets each test add its own handling.
#ifndef USER_FIXTURE_H
#define USER_FIXTURE_H

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "pf/testing.h"

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class UserTest : public ::testing::Test {
protected:
  static constexpr COLORREF kBackground = RGB(0, 200, 200);
  static constexpr const char *kClass = "UserTestClass";

  // Called for every message before the default handling; returning true
  // with a result in *out stops the default handling.
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT *)> handler;
  static std::vector<Received> received;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
    received.push_back({m, wp, lp});
    LRESULT r = 0;
    if (handler && handler(hwnd, m, wp, lp, &r))
      return r;
    if (m == WM_DESTROY) {
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcA(hwnd, m, wp, lp);
  }

  static void RegisterOnce() {
    static bool done = false;
    if (done)
      return;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = CreateSolidBrush(kBackground);
    wc.lpszClassName = kClass;
    ASSERT_NE(RegisterClassExA(&wc), 0);
    done = true;
  }

  void SetUp() override {
    handler = nullptr;
    received.clear();
    RegisterOnce();
  }

  void TearDown() override {
    handler = nullptr; // it may refer to the test's locals
    if (hwnd)
      DestroyWindow(hwnd);
    hwnd = nullptr;
    pf::set_idle(nullptr, nullptr);
    // Drain what is left (posted messages, the quit): with no window the
    // loop ends instead of waiting.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    }
  }

  // The window's client area, as GetClientRect gives it.
  RECT Client() const {
    RECT rc = {};
    GetClientRect(hwnd, &rc);
    return rc;
  }

  // The programs' window: 800 x 600 outer, sizing frame, client edge.
  HWND Create() {
    hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "Test",
                           WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           800, 600, nullptr, nullptr, nullptr, nullptr);
    return hwnd;
  }

  // Messages received so far with this number.
  static int Count(UINT message) {
    int n = 0;
    for (const Received &r : received)
      n += r.message == message;
    return n;
  }

  // Retrieves one message and dispatches it; returns what GetMessageA did.
  static MSG Step() {
    MSG msg = {};
    if (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return msg;
  }

  // Fills the whole client area with one colour through a window context.
  void Fill(COLORREF colour) {
    HDC dc = GetDC(hwnd);
    HBRUSH b = CreateSolidBrush(colour);
    RECT all = {0, 0, 10000, 10000};
    FillRect(dc, &all, b);
    DeleteObject(b);
    ReleaseDC(hwnd, dc);
  }

  static COLORREF Pixel(int x, int y) {
    int w, h;
    const uint32_t *p = pf::window_pixels(&w, &h);
    if (!p || x < 0 || y < 0 || x >= w || y >= h)
      return CLR_INVALID;
    uint32_t v = p[(size_t)y * w + x];
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
  }

  HWND hwnd = nullptr;
};

#endif
