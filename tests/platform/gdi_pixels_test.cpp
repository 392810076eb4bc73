// Single pixels, the damage box that every drawing call grows, and the log
// of drawing calls.
#include <gtest/gtest.h>

#include <functional>

#include <pf/testing.h>

#include "gdi_canvas.h"

namespace {

TEST(GdiPixels, GetAndSetInsideTheClipArea) {
  Canvas c(20, 10);
  EXPECT_EQ(SetPixel(c.dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(c.at(3, 4), 0x010203u); // stored as 0x00RRGGBB
  EXPECT_EQ(GetPixel(c.dc, 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 200, 200));
  EXPECT_EQ(GetPixel(c.dc, 19, 9), RGB(0, 200, 200));
}

TEST(GdiPixels, OutsideTheClipAreaNothingIsReadOrWritten) {
  // A paint context that may touch only two strips of the surface.
  std::vector<pf::Rect> clip = {{0, 0, 20, 3}, {15, 3, 20, 10}};
  Canvas c(20, 10, kBackground, clip);
  const int outside[][2] = {{-1, 0}, {0, -1},        {20, 0},
                            {0, 10}, {INT32_MIN, 0}, {0, INT32_MAX},
                            {5, 5},  {14, 3},        {0, 9}};
  for (const auto &p : outside) {
    SCOPED_TRACE(testing::Message() << "(" << p[0] << "," << p[1] << ")");
    EXPECT_EQ(GetPixel(c.dc, p[0], p[1]), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, p[0], p[1], RGB(9, 9, 9)), (COLORREF)-1);
  }
  EXPECT_TRUE(c.changed().empty());
  EXPECT_TRUE(c.surface.damage.empty());
  const int inside[][2] = {{0, 0}, {19, 2}, {15, 3}, {19, 9}};
  for (const auto &p : inside) {
    SCOPED_TRACE(testing::Message() << "(" << p[0] << "," << p[1] << ")");
    EXPECT_EQ(GetPixel(c.dc, p[0], p[1]), RGB(0, 200, 200));
    EXPECT_EQ(SetPixel(c.dc, p[0], p[1], RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(c.dc, p[0], p[1]), RGB(9, 9, 9));
  }
}

TEST(GdiPixels, EachCallDamagesTheBoxOfWhatItWrote) {
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN wide = CreatePen(PS_SOLID, 10, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  struct Case {
    const char *name;
    std::function<void(HDC)> draw;
  };
  const Case cases[] = {
      {"line",
       [&](HDC dc) {
         SelectObject(dc, thin), MoveToEx(dc, 3, 4, nullptr),
             LineTo(dc, 30, 20);
       }},
      {"wide line leaving the surface",
       [&](HDC dc) {
         SelectObject(dc, wide), MoveToEx(dc, 50, 30, nullptr),
             LineTo(dc, 500, -300);
       }},
      {"dot",
       [&](HDC dc) {
         SelectObject(dc, wide), MoveToEx(dc, 9, 9, nullptr), LineTo(dc, 9, 9);
       }},
      {"rectangle", [&](HDC dc) { Rectangle(dc, 10, 12, 40, 30); }},
      {"ellipse",
       [&](HDC dc) { SelectObject(dc, brush), Ellipse(dc, -10, 5, 25, 50); }},
      {"region",
       [&](HDC dc) {
         POINT p[4] = {{70, 10}, {90, 15}, {85, 70}, {60, 40}};
         HRGN r = CreatePolygonRgn(p, 4, ALTERNATE);
         FillRgn(dc, r, brush);
         DeleteObject(r);
       }},
      {"fill rect",
       [&](HDC dc) {
         RECT r = {75, 55, 200, 200};
         FillRect(dc, &r, brush);
       }},
      {"text", [&](HDC dc) { TextOutA(dc, 70, -6, "n", 1); }},
      {"pixel", [&](HDC dc) { SetPixel(dc, 79, 59, RGB(1, 1, 1)); }},
      {"nothing visible", [&](HDC dc) { Rectangle(dc, -50, -50, -10, -10); }},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c(80, 60);
    k.draw(c.dc);
    EXPECT_EQ(c.surface.damage.bounds(), c.changed());
  }
  // Damage accumulates until the backend takes it.
  Canvas c(80, 60);
  SetPixel(c.dc, 5, 6, 0);
  SetPixel(c.dc, 50, 40, 0);
  EXPECT_EQ(c.surface.damage.bounds(), (pf::Rect{5, 6, 51, 41}));
  EXPECT_EQ(c.surface.damage.size(), 2); // far apart: two rectangles
  c.surface.damage.clear();
  SetPixel(c.dc, 7, 7, 0);
  EXPECT_EQ(c.surface.damage.bounds(), (pf::Rect{7, 7, 8, 8}));
  DeleteObject(thin);
  DeleteObject(wide);
  DeleteObject(brush);
}

// Drawing again what is already there damages nothing; a figure that only
// partly covers its old place damages the rows that change, and every
// changed pixel lies in the damage.
TEST(GdiPixels, DrawingWhatIsAlreadyThereIsNoDamage) {
  Canvas c(120, 90);
  auto covered = [&](int x, int y) {
    for (const pf::Rect &r : c.surface.damage)
      if (r.contains(x, y))
        return true;
    return false;
  };
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  POINT tri[3] = {{60, 10}, {100, 60}, {70, 80}};
  HRGN rgn = CreatePolygonRgn(tri, 3, ALTERNATE);
  auto draw = [&](int dy) {
    SelectObject(c.dc, wide);
    MoveToEx(c.dc, 10, 5 + dy, nullptr);
    LineTo(c.dc, 40, 60 + dy); // a wide stroke
    SelectObject(c.dc, thin);
    MoveToEx(c.dc, 5, 85, nullptr);
    LineTo(c.dc, 50, 70); // a one-pixel line
    FillRgn(c.dc, rgn, brush);
    RECT box = {100, 5, 115, 20};
    FillRect(c.dc, &box, brush);
  };
  draw(0);
  EXPECT_FALSE(c.surface.damage.empty());
  std::vector<uint32_t> first = c.pixels;

  c.surface.damage.clear();
  draw(0);
  EXPECT_EQ(c.pixels, first);
  EXPECT_TRUE(c.surface.damage.empty());

  // The stroke moved down by 4: only its rows change (from row 5 to the
  // end of the moved stroke, about 65), each changed pixel in the damage.
  c.surface.damage.clear();
  draw(4);
  const pf::Rect box = c.surface.damage.bounds();
  EXPECT_GE(box.top, 3);
  EXPECT_LE(box.bottom, 67);
  for (int y = 0; y < 90; y++)
    for (int x = 0; x < 120; x++)
      if (c.at(x, y) != first[(size_t)y * 120 + x]) {
        EXPECT_TRUE(covered(x, y))
            << "changed pixel (" << x << "," << y << ") not in the damage";
      }
  DeleteObject(rgn);
  DeleteObject(brush);
  DeleteObject(thin);
  DeleteObject(wide);
}

// While the damage is the whole surface (a backend that does not read it),
// drawing keeps none and writes the same pixels as when it keeps it, with
// one clip rectangle or several.
TEST(GdiPixels, WhileTheWholeSurfaceIsDamagedDrawingKeepsNone) {
  const std::vector<std::vector<pf::Rect>> clips = {
      {}, {{10, 10, 90, 70}}, {{0, 0, 50, 40}, {30, 20, 120, 90}}};
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  POINT quad[4] = {{60, 10}, {110, 40}, {70, 85}, {20, 50}};
  HRGN rgn = CreatePolygonRgn(quad, 4, ALTERNATE);
  auto draw = [&](HDC dc) {
    SelectObject(dc, wide);
    SelectObject(dc, brush);
    MoveToEx(dc, 5, 5, nullptr);
    LineTo(dc, 115, 80);
    FillRgn(dc, rgn, brush);
    Ellipse(dc, 30, 20, 100, 75);
    TextOutA(dc, 8, 60, "ALIM", 4);
    SetPixel(dc, 45, 33, RGB(1, 2, 3));
  };
  for (size_t i = 0; i < clips.size(); i++) {
    SCOPED_TRACE(testing::Message() << "clip set " << i);
    Canvas kept(120, 90, kBackground, clips[i]);
    Canvas none(120, 90, kBackground, clips[i]);
    none.surface.damage_all();
    draw(kept.dc);
    draw(none.dc);
    EXPECT_EQ(none.pixels, kept.pixels);
    EXPECT_FALSE(kept.surface.damage.is(kept.surface.whole()));
    EXPECT_TRUE(none.surface.damage.is(none.surface.whole()));
    // Once the backend has taken it, drawing keeps damage again (the box
    // and its 5-pixel border).
    none.surface.damage.clear();
    Rectangle(none.dc, 12, 12, 20, 20);
    EXPECT_EQ(none.surface.damage.bounds(), (pf::Rect{10, 10, 22, 22}));
  }
  DeleteObject(rgn);
  DeleteObject(brush);
  DeleteObject(wide);
}

TEST(GdiLog, OneEntryPerDrawingCallWithTheAttributesInEffect) {
  pf::log_clear();
  Canvas c(50, 50);
  Rectangle(c.dc, 0, 0, 5, 5); // before the log is on: not recorded
  EXPECT_TRUE(pf::log_calls().empty());
  pf::log_enable(true);

  HPEN pen0 = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
  HPEN pen3 = CreatePen(PS_SOLID, 3, RGB(4, 5, 6));
  HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
  HBRUSH other = CreateSolidBrush(RGB(10, 11, 12));
  SelectObject(c.dc, pen0);
  SelectObject(c.dc, brush);
  POINT line[3] = {{1, 2}, {3, 4}, {5, 6}};
  Polyline(c.dc, line, 3);
  SelectObject(c.dc, pen3);
  MoveToEx(c.dc, 8, 9, nullptr);
  LineTo(c.dc, 10, 11);
  Rectangle(c.dc, 1, 2, 30, 40);
  Ellipse(c.dc, 3, 4, 20, 21);
  POINT tri[3] = {{0, 0}, {9, 0}, {0, 9}};
  HRGN rgn = CreatePolygonRgn(tri, 3, ALTERNATE);
  FillRgn(c.dc, rgn, other);
  RECT r = {2, 3, 4, 5};
  FillRect(c.dc, &r, other);
  SetTextColor(c.dc, RGB(13, 14, 15));
  SetBkColor(c.dc, RGB(16, 17, 18));
  TextOutA(c.dc, 6, 7, "ALIMx", 4);
  SetPixel(c.dc, 11, 12, RGB(19, 20, 21));
  pf::log_enable(false);
  Rectangle(c.dc, 0, 0, 5, 5); // after: not recorded

  const std::vector<pf::DrawCall> &log = pf::log_calls();
  ASSERT_EQ(log.size(), 8u);
  auto pts = [](const pf::DrawCall &d) {
    std::vector<std::pair<int, int>> v;
    for (const POINT &p : d.points)
      v.push_back({p.x, p.y});
    return v;
  };
  typedef std::vector<std::pair<int, int>> P;
  EXPECT_EQ(log[0].kind, pf::Draw::Polyline);
  EXPECT_EQ(pts(log[0]), (P{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(log[0].pen_colour, RGB(1, 2, 3));
  EXPECT_EQ(log[0].pen_width, 0);             // as created
  EXPECT_EQ(log[1].kind, pf::Draw::Polyline); // LineTo
  EXPECT_EQ(pts(log[1]), (P{{8, 9}, {10, 11}}));
  EXPECT_EQ(log[1].pen_colour, RGB(4, 5, 6));
  EXPECT_EQ(log[1].pen_width, 3);
  EXPECT_EQ(log[2].kind, pf::Draw::Rectangle);
  EXPECT_EQ(pts(log[2]), (P{{1, 2}, {30, 40}}));
  EXPECT_EQ(log[2].brush_colour, RGB(7, 8, 9));
  EXPECT_EQ(log[2].pen_width, 3);
  EXPECT_EQ(log[3].kind, pf::Draw::Ellipse);
  EXPECT_EQ(pts(log[3]), (P{{3, 4}, {20, 21}}));
  EXPECT_EQ(log[4].kind, pf::Draw::FillRgn);
  EXPECT_EQ(pts(log[4]), (P{{0, 0}, {9, 0}, {0, 9}}));
  EXPECT_EQ(log[4].brush_colour, RGB(10, 11, 12)); // the brush passed
  EXPECT_EQ(log[5].kind, pf::Draw::FillRect);
  EXPECT_EQ(pts(log[5]), (P{{2, 3}, {4, 5}}));
  EXPECT_EQ(log[5].brush_colour, RGB(10, 11, 12));
  EXPECT_EQ(log[6].kind, pf::Draw::Text);
  EXPECT_EQ(pts(log[6]), (P{{6, 7}}));
  EXPECT_EQ(log[6].text, "ALIM");
  EXPECT_EQ(log[6].text_colour, RGB(13, 14, 15));
  EXPECT_EQ(log[6].bk_colour, RGB(16, 17, 18));
  EXPECT_EQ(log[7].kind, pf::Draw::SetPixel);
  EXPECT_EQ(pts(log[7]), (P{{11, 12}}));
  EXPECT_EQ(log[7].brush_colour, RGB(19, 20, 21));

  pf::log_clear();
  EXPECT_TRUE(pf::log_calls().empty());
  pf::dc_close(c.dc);
  c.dc = nullptr;
  DeleteObject(rgn);
  for (HGDIOBJ o :
       {(HGDIOBJ)pen0, (HGDIOBJ)pen3, (HGDIOBJ)brush, (HGDIOBJ)other})
    EXPECT_TRUE(DeleteObject(o));
}

// A long slanted stroke damages a staircase of bands of rows, not the
// whole box around it, and every pixel it changed is in the damage.
TEST(GdiPixels, SlantedStrokeDamagesItsBandsOnly) {
  Canvas c(300, 300);
  HPEN pen = CreatePen(PS_SOLID, 4, RGB(255, 0, 0));
  SelectObject(c.dc, pen);
  MoveToEx(c.dc, 10, 10, nullptr);
  LineTo(c.dc, 290, 290);
  const pf::Rect box = c.changed();
  EXPECT_EQ(c.surface.damage.bounds(), box);
  long long area = 0;
  for (const pf::Rect &r : c.surface.damage)
    area += r.area();
  EXPECT_LT(area, box.area() / 4);
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 300; x++)
      if (c.at(x, y) != kBackground) {
        bool in = false;
        for (const pf::Rect &r : c.surface.damage)
          in = in || r.contains(x, y);
        ASSERT_TRUE(in) << "(" << x << "," << y << ")";
      }
  DeleteObject(pen);
}

// An upright figure taller than a band comes out as one rectangle, and
// one drawn in pieces side by side covers no pixel more than it changed:
// the bands and the pieces join for nothing.
TEST(GdiPixels, UprightFiguresDamageWhatTheyChangeOnly) {
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  Canvas c(120, 200);
  RECT tall = {10, 5, 30, 150}; // five bands
  FillRect(c.dc, &tall, brush);
  ASSERT_EQ(c.surface.damage.size(), 1);
  EXPECT_EQ(*c.surface.damage.begin(), c.changed());
  c.surface.damage.clear();
  for (int x = 40; x < 100; x += 20) {
    RECT r = {x, 20, x + 20, 90};
    FillRect(c.dc, &r, brush);
  }
  long long area = 0;
  for (const pf::Rect &r : c.surface.damage)
    area += r.area();
  EXPECT_EQ(c.surface.damage.bounds(), (pf::Rect{40, 20, 100, 90}));
  EXPECT_EQ(area, 60 * 70);
  DeleteObject(brush);
}

} // namespace
