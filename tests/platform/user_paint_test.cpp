// Painting: the first paint, the update region as BeginPaint clips and
// erases it, window contexts, and resizing that keeps the framebuffer.
#include <stdio.h>
#include <string.h>

#include <string>

#include "user_fixture.h"

namespace {

constexpr COLORREF kOld = RGB(10, 20, 30);
constexpr COLORREF kPaint = RGB(200, 0, 0);

// Runs the loop until it would wait (no timer set: until the idle callback
// is asked), dispatching everything.
void Pump() {
  static bool idle_reached;
  idle_reached = false;
  pf::set_idle(
      [](void *) {
        idle_reached = true;
        PostMessageA(nullptr, WM_NULL, 0, 0);
        return pf::Idle::Acted;
      },
      nullptr);
  MSG msg;
  while (!idle_reached && GetMessageA(&msg, nullptr, 0, 0) > 0)
    DispatchMessageA(&msg);
  pf::set_idle(nullptr, nullptr);
}

} // namespace

class PaintTest : public UserTest {
protected:
  // Rectangles given to each WM_PAINT, and whether it asked to erase.
  std::vector<RECT> painted;

  void SetUp() override {
    UserTest::SetUp();
    // The paint fills everything it may touch, so that the clip shows.
    handler = [this](HWND h, UINT m, WPARAM, LPARAM, LRESULT *r) {
      if (m != WM_PAINT)
        return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      painted.push_back(ps.rcPaint);
      HBRUSH b = CreateSolidBrush(kPaint);
      RECT all = {0, 0, 10000, 10000};
      FillRect(dc, &all, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    };
  }

  // Counts the pixels of each colour inside and outside a rectangle.
  struct Tally {
    int inside_match = 0, outside_match = 0;
  };
  Tally CountColour(COLORREF c, const RECT &r) {
    Tally t;
    int w, h;
    pf::window_pixels(&w, &h);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        if (Pixel(x, y) == c)
          (in ? t.inside_match : t.outside_match)++;
      }
    return t;
  }
};

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyOnce) {
  ASSERT_NE(Create(), nullptr);
  ShowWindow(hwnd, SW_SHOWDEFAULT);
  EXPECT_EQ(Count(WM_PAINT), 0);
  UpdateWindow(hwnd);
  ASSERT_EQ(Count(WM_PAINT), 1);
  ASSERT_EQ(painted.size(), 1u);
  const RECT client = Client();
  EXPECT_EQ(painted[0].right, client.right);
  EXPECT_EQ(painted[0].bottom, client.bottom);
  EXPECT_EQ(Pixel(0, 0), kPaint);
  EXPECT_EQ(Pixel(client.right - 1, client.bottom - 1), kPaint);
  // Validated: neither UpdateWindow nor the loop paints again.
  UpdateWindow(hwnd);
  Pump();
  EXPECT_EQ(Count(WM_PAINT), 1);
}

TEST_F(PaintTest, BeginPaintClipsToTheUpdateRegionAndErasesOnlyIt) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  Fill(kOld);
  painted.clear();
  RECT a = {100, 100, 150, 120}, b = {400, 300, 410, 500};

  // The erase uses the class brush on exactly the invalid rectangles; the
  // paint that follows is clipped to the same rectangles.
  bool erase_seen = false;
  handler = [&](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT *r) {
    if (m == WM_ERASEBKGND) {
      erase_seen = true;
      *r = DefWindowProcA(h, m, wp, lp);
      EXPECT_EQ(*r, 1);
      EXPECT_EQ(Pixel(100, 100), kBackground);
      EXPECT_EQ(Pixel(409, 499), kBackground);
      EXPECT_EQ(Pixel(99, 100), kOld);
      EXPECT_EQ(Pixel(150, 100), kOld);
      EXPECT_EQ(Pixel(200, 200), kOld);
      return true;
    }
    if (m != WM_PAINT)
      return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    painted.push_back(ps.rcPaint);
    EXPECT_FALSE(ps.fErase);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  };
  InvalidateRect(hwnd, &a, TRUE);
  InvalidateRect(hwnd, &b, FALSE);
  Pump();
  EXPECT_TRUE(erase_seen);
  ASSERT_EQ(painted.size(), 1u);
  // rcPaint is the bounding box of both.
  EXPECT_EQ(painted[0].left, 100);
  EXPECT_EQ(painted[0].top, 100);
  EXPECT_EQ(painted[0].right, 410);
  EXPECT_EQ(painted[0].bottom, 500);
  Tally t = CountColour(kBackground, Client());
  EXPECT_EQ(t.inside_match, 50 * 20 + 10 * 200);
}

TEST_F(PaintTest, PaintDrawsOnlyInsideTheInvalidRectangles) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  Fill(kOld);
  painted.clear();
  // One rectangle in the top left corner, one in the bottom right.
  const RECT client = Client();
  RECT a = {0, 0, 30, 40},
       b = {client.right - 80, client.bottom - 57, client.right, client.bottom};
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, FALSE);
  Pump();
  ASSERT_EQ(painted.size(), 1u);
  Tally t = CountColour(kPaint, client);
  EXPECT_EQ(t.inside_match, 30 * 40 + 80 * 57);
  // Without the erase flag nothing was erased.
  EXPECT_EQ(CountColour(kBackground, client).inside_match, 0);
}

TEST_F(PaintTest, InvalidatingOutsideTheClientAreaPaintsNothing) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  RECT outside = {800, 0, 900, 100}, negative = {-50, -50, -1, -1};
  InvalidateRect(hwnd, &outside, TRUE);
  InvalidateRect(hwnd, &negative, TRUE);
  Pump();
  EXPECT_EQ(painted.size(), 1u);
}

TEST_F(PaintTest, UnhandledPaintIsValidatedByTheDefaultProcedure) {
  handler = nullptr;
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  // Erased with the class brush, then validated: no second WM_PAINT.
  EXPECT_EQ(Pixel(390, 280), kBackground);
  Pump();
  EXPECT_EQ(Count(WM_PAINT), 1);
  EXPECT_EQ(Count(WM_ERASEBKGND), 1);
}

TEST_F(PaintTest, EveryWindowContextStartsWithTheDefaults) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  Fill(RGB(255, 255, 255));
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));

  HDC dc = GetDC(hwnd);
  SelectObject(dc, red);
  SelectObject(dc, blue);
  SetTextColor(dc, RGB(0, 255, 0));
  SetBkColor(dc, RGB(1, 2, 3));
  ReleaseDC(hwnd, dc);

  dc = GetDC(hwnd);
  ASSERT_NE(dc, nullptr);
  // Selecting returns the defaults, not what the previous context had.
  HGDIOBJ old_pen = SelectObject(dc, red);
  EXPECT_NE(old_pen, (HGDIOBJ)red);
  HGDIOBJ old_brush = SelectObject(dc, blue);
  EXPECT_NE(old_brush, (HGDIOBJ)blue);
  EXPECT_EQ(SetTextColor(dc, 0), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(dc, 0), RGB(255, 255, 255));
  // The default pen draws black.
  SelectObject(dc, old_pen);
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 20, 10);
  EXPECT_EQ(Pixel(15, 10), RGB(0, 0, 0));
  ReleaseDC(hwnd, dc);
  DeleteObject(red);
  DeleteObject(blue);
  // Every context given back.
  EXPECT_EQ(pf::live_counts().dcs, 0);
}

TEST_F(PaintTest, EnlargingErasesAndPaintsOnlyTheNewLShapedStrip) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  Fill(kOld);
  painted.clear();
  const RECT old_area = Client();
  const int old_w = old_area.right, old_h = old_area.bottom;
  std::vector<LPARAM> sizes;
  bool erase_seen = false;
  auto paint = handler;
  handler = [&](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT *r) {
    if (m == WM_SIZE)
      sizes.push_back(lp);
    if (m == WM_ERASEBKGND) {
      erase_seen = true;
      // The strip is background, the old pixels are still there.
      EXPECT_EQ(DefWindowProcA(h, m, wp, lp), 1);
      EXPECT_EQ(Pixel(old_w, 0), kBackground);
      EXPECT_EQ(Pixel(0, old_h), kBackground);
      EXPECT_EQ(Pixel(899, 599), kBackground);
      EXPECT_EQ(Pixel(old_w - 1, old_h - 1), kOld);
      *r = 1;
      return true;
    }
    return paint(h, m, wp, lp, r);
  };
  pf::push_resize(900, 600);
  Pump();
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0]), 900);
  EXPECT_EQ(HIWORD(sizes[0]), 600);
  EXPECT_TRUE(erase_seen);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].left, 0);
  EXPECT_EQ(painted[0].top, 0);
  EXPECT_EQ(painted[0].right, 900);
  EXPECT_EQ(painted[0].bottom, 600);

  int w, h;
  pf::window_pixels(&w, &h);
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 600);
  // Every old pixel kept, every new one painted.
  Tally kept = CountColour(kOld, old_area);
  EXPECT_EQ(kept.inside_match, old_w * old_h);
  EXPECT_EQ(kept.outside_match, 0);
  Tally strip = CountColour(kPaint, old_area);
  EXPECT_EQ(strip.inside_match, 0);
  EXPECT_EQ(strip.outside_match, 900 * 600 - old_w * old_h);
  RECT rc;
  GetClientRect(hwnd, &rc);
  EXPECT_EQ(rc.right, 900);
  EXPECT_EQ(rc.bottom, 600);
}

TEST_F(PaintTest, ShrinkingKeepsPixelsAndPaintsNothing) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  Fill(kOld);
  painted.clear();
  const RECT client = Client();
  pf::push_resize(300, 200);
  Pump();
  EXPECT_EQ(painted.size(), 0u);
  EXPECT_EQ(Count(WM_SIZE), 1);
  int w, h;
  pf::window_pixels(&w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(CountColour(kOld, RECT{0, 0, 300, 200}).inside_match, 300 * 200);
  // Growing back exposes the cut-off parts again, to be painted anew.
  pf::push_resize(client.right, client.bottom);
  Pump();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(Pixel(299, 199), kOld);
  EXPECT_EQ(Pixel(300, 0), kPaint);
  EXPECT_EQ(Pixel(0, 200), kPaint);
}

TEST_F(PaintTest, PaintWithNothingInvalidDrawsNothing) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  Fill(kOld);
  painted.clear();
  SendMessageA(hwnd, WM_PAINT, 0, 0);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].right - painted[0].left, 0);
  EXPECT_EQ(CountColour(kPaint, Client()).inside_match, 0);
  EXPECT_EQ(pf::live_counts().dcs, 0);
}
