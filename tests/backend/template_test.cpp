// A program's message loop on the template backend: what it paints and what
// its ticks draw reach the template's display, input pushed from inside the
// process reaches the program and the observer though the backend knows
// nothing of it, and the loop ends with the window. Built whenever the layer
// is, so that a change of the contract that the template no longer meets fails
// the build.
#include <string.h>

#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include <pf/input.h>

namespace pf {
const uint32_t *template_shown(int *width, int *height);
}

namespace {

constexpr int kTicks = 6;
int g_ticks = 0;
int g_paints = 0;
int g_keys = 0;
std::string g_told;   // what the observer was told: T for a tick, K a key
int g_mismatches = 0; // ticks at which the display lagged the surface

// Whether the template's display holds the window's pixels.
bool display_matches() {
  int w, h, sw, sh;
  const uint32_t *shown = pf::template_shown(&w, &h);
  const uint32_t *pixels = pf::window_pixels(&sw, &sh);
  return shown && pixels && sw == w && sh == h &&
         memcmp(shown, pixels, sizeof(uint32_t) * (size_t)w * h) == 0;
}

LRESULT CALLBACK proc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH b = CreateSolidBrush(RGB(10, 120, 200));
    FillRect(dc, &ps.rcPaint, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    g_paints++;
    return 0;
  }
  case WM_TIMER: {
    // Everything drawn so far was presented before this tick came.
    if (!display_matches())
      g_mismatches++;
    HDC dc = GetDC(hwnd);
    Rectangle(dc, 10 * g_ticks, 5, 10 * g_ticks + 30, 40);
    ReleaseDC(hwnd, dc);
    if (++g_ticks == kTicks)
      DestroyWindow(hwnd);
    return 0;
  }
  case WM_KEYDOWN:
    g_keys += wp == VK_SPACE;
    return 0;
  case WM_DESTROY:
    PostQuitMessage(3);
    return 0;
  }
  return DefWindowProcA(hwnd, m, wp, lp);
}

TEST(TemplateBackend, RunsAProgramToItsEnd) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = "Template";
  ASSERT_NE(RegisterClassExA(&wc), 0);
  HWND hwnd = CreateWindowExA(0, "Template", "template", WS_OVERLAPPEDWINDOW, 0,
                              0, 200, 120, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  ASSERT_NE(SetTimer(hwnd, 1, 10, nullptr), 0u);
  pf::set_observer(
      [](void *, const pf::Delivered &d) {
        g_told += d.kind == pf::Delivered::Tick  ? 'T'
                  : d.kind == pf::Delivered::Key ? 'K'
                                                 : 'B';
      },
      nullptr);
  pf::push_key(VK_SPACE, false);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    DispatchMessageA(&msg);
  EXPECT_EQ(msg.message, (UINT)WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(g_paints, 1);
  EXPECT_EQ(g_ticks, kTicks);
  EXPECT_EQ(g_mismatches, 0);
  EXPECT_EQ(g_keys, 1);
  EXPECT_EQ(g_told, "K" + std::string(kTicks, 'T'));
  EXPECT_EQ(pf::ticks_delivered(), (uint64_t)kTicks);
  pf::set_observer(nullptr, nullptr);
}

} // namespace
