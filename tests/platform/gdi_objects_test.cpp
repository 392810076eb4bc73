// Pens, brushes, regions, handles and the attributes of device contexts.
#include <gtest/gtest.h>

#include <pf/testing.h>

#include "gdi_canvas.h"

namespace {

// Created during static initialisation, before main and before any window
// or context exists, as the programs' palettes are.
HPEN early_pen = CreatePen(PS_SOLID, 1, RGB(10, 20, 30));
// Both early objects stay alive for the whole run and are shared by several tests, so a test may
// select them or draw with them but must not delete them.
HBRUSH early_brush = CreateSolidBrush(RGB(40, 50, 60));

TEST(GdiObjects, PensAndBrushesFromStaticInitialisationWork) {
  // Creation ran before main, where no assertion could report a failure, so the handles are
  // checked here first.
  ASSERT_NE(early_pen, nullptr);
  ASSERT_NE(early_brush, nullptr);
  Canvas c(20, 20);
  SelectObject(c.dc, early_pen);
  SelectObject(c.dc, early_brush);
  Rectangle(c.dc, 2, 2, 10, 10);
  // RGB() keeps red in the low byte while the surface stores 0x00RRGGBB, so 10, 20, 30 reads back
  // as 0A, 14, 1E. (2, 2) lies on the pen's border and (5, 5) in the brush's interior.
  EXPECT_EQ(c.at(2, 2), 0x0A141Eu);
  EXPECT_EQ(c.at(5, 5), 0x28323Cu);
}

TEST(GdiObjects, FreshContextHasTheDefaults) {
  // A context that changed everything goes back to the pool first, so that a
  // reused context is checked too.
  {
    Canvas used(8, 8);
    SelectObject(used.dc, early_pen);
    SelectObject(used.dc, early_brush);
    SetTextColor(used.dc, RGB(1, 2, 3));
    SetBkColor(used.dc, RGB(4, 5, 6));
    SetBkMode(used.dc, TRANSPARENT);
    MoveToEx(used.dc, 5, 5, nullptr);
  }
  Canvas c(40, 30);
  // Starts away from the expected origin, so a MoveToEx that left pos unwritten would fail the
  // checks.
  POINT pos = {-1, -1};
  MoveToEx(c.dc, 0, 0, &pos);
  EXPECT_EQ(pos.x, 0);
  EXPECT_EQ(pos.y, 0);
  EXPECT_EQ(SetTextColor(c.dc, RGB(0, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(c.dc, RGB(255, 255, 255)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(c.dc, OPAQUE), OPAQUE);

  // The setters above have already written to c, so their results say nothing about drawing with
  // untouched defaults. A second context, on which no setter has been called, shows that.
  Canvas d(40, 30);
  LineTo(d.dc, 5, 0); // from the default position (0, 0)
  // LineTo leaves out its end point: going from 0 to 5 paints columns 0 to 4.
  EXPECT_EQ(d.row_of(0, kBlack), (std::vector<int>{0, 1, 2, 3, 4}));
  Rectangle(d.dc, 10, 10, 20, 20); // one-pixel black pen, white brush
  // The right and bottom edges are exclusive too. The border runs through 10 and 19, the interior
  // from 11 to 18, and (20, 20) keeps the background.
  EXPECT_EQ(d.at(10, 10), kBlack);
  EXPECT_EQ(d.at(19, 19), kBlack);
  EXPECT_EQ(d.at(11, 11), kWhite);
  EXPECT_EQ(d.at(18, 18), kWhite);
  EXPECT_EQ(d.at(20, 20), kBackground);
}

TEST(GdiObjects, DefaultObjectsAreNotCounted) {
  // Counts are compared with a starting value and not with zero, because early_pen and early_brush
  // are alive throughout.
  pf::LiveCounts before = pf::live_counts();
  {
    Canvas c(4, 4);
    pf::LiveCounts open = pf::live_counts();
    EXPECT_EQ(open.pens, before.pens);
    EXPECT_EQ(open.brushes, before.brushes);
    EXPECT_EQ(open.dcs, before.dcs + 1);
  }
  EXPECT_EQ(pf::live_counts().dcs, before.dcs);
}

TEST(GdiObjects, SelectObjectReturnsWhatItReplaces) {
  Canvas c(10, 10);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN blue = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));

  HGDIOBJ stock_pen = SelectObject(c.dc, red);
  ASSERT_NE(stock_pen, nullptr);
  EXPECT_EQ(SelectObject(c.dc, blue), red);
  EXPECT_EQ(SelectObject(c.dc, stock_pen), blue);
  EXPECT_EQ(SelectObject(c.dc, red), stock_pen);
  // Brushes are tracked apart from pens.
  HGDIOBJ stock_brush = SelectObject(c.dc, green);
  ASSERT_NE(stock_brush, nullptr);
  EXPECT_NE(stock_brush, stock_pen);
  EXPECT_EQ(SelectObject(c.dc, stock_brush), green);
  // Red has been in use since before the brush swaps, so selecting it again returns red itself.
  EXPECT_EQ(SelectObject(c.dc, red), red);

  // A pen in use cannot be deleted, so the default goes back first. Green was already replaced
  // above.
  SelectObject(c.dc, stock_pen);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(green));
}

TEST(GdiObjects, NullAndInvalidHandlesChangeNothing) {
  Canvas c(10, 10);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN deleted = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  ASSERT_TRUE(DeleteObject(deleted));
  POINT tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  HRGN region = CreatePolygonRgn(tri, 3, ALTERNATE);
  ASSERT_NE(region, nullptr);
  HGDIOBJ stock = SelectObject(c.dc, red);

  // Covers no handle, a freed one, a live handle of another kind, arbitrary numbers and the
  // address of real memory that is not an object.
  const HGDIOBJ bad[] = {nullptr,
                         deleted,
                         (HGDIOBJ)c.dc,
                         (HGDIOBJ)(uintptr_t)0x1234,
                         (HGDIOBJ)(uintptr_t)0x1,
                         (HGDIOBJ)(uintptr_t)-1,
                         (HGDIOBJ)&c};
  for (HGDIOBJ h : bad) {
    SCOPED_TRACE(testing::Message() << "handle " << h);
    EXPECT_EQ(SelectObject(c.dc, h), nullptr);
    EXPECT_FALSE(DeleteObject(h));
  }
  // This handle is live, as its deletion at the end shows, so the refusal comes from its kind.
  EXPECT_EQ(SelectObject(c.dc, region), nullptr); // regions are not selected
  // The red pen is still the one in use.
  LineTo(c.dc, 4, 0);
  EXPECT_EQ(c.at(0, 0), 0xFF0000u);

  // A context that does not exist, or no longer does.
  HDC closed = pf::dc_open(nullptr, &c.surface, nullptr, 0);
  // It was opened on c's own surface, so anything drawn through it after closing would show up in
  // c.changed() below.
  pf::dc_close(closed);
  for (HDC dc : {(HDC) nullptr, closed, (HDC)red, (HDC)(uintptr_t)0x44}) {
    SCOPED_TRACE(testing::Message() << "dc " << dc);
    EXPECT_EQ(SelectObject(dc, red), nullptr);
    // Each failure value lies outside the valid results: CLR_INVALID has its high byte set, which
    // RGB() never does, and the background modes are 1 and 2, never 0.
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
    EXPECT_EQ(pf::dc_window(dc), nullptr);
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
  }
  // Wipes the red line drawn above, which would otherwise count as a change.
  c.clear();
  POINT line[2] = {{0, 5}, {9, 5}};
  EXPECT_FALSE(Polyline(closed, line, 2));
  EXPECT_FALSE(Rectangle(closed, 0, 0, 9, 9));
  EXPECT_FALSE(FillRgn(closed, region, early_brush));
  EXPECT_TRUE(c.changed().empty());

  SelectObject(c.dc, stock);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(region));
}

TEST(GdiObjects, DeleteObjectFreesOnceAndNeverRevivesAHandle) {
  pf::LiveCounts before = pf::live_counts();
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 1, 1));
  HBRUSH brush = CreateSolidBrush(RGB(2, 2, 2));
  POINT quad[4] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
  HRGN region = CreatePolygonRgn(quad, 4, WINDING);
  pf::LiveCounts during = pf::live_counts();
  EXPECT_EQ(during.pens, before.pens + 1);
  EXPECT_EQ(during.brushes, before.brushes + 1);
  EXPECT_EQ(during.regions, before.regions + 1);

  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(region));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(region));
  pf::LiveCounts after = pf::live_counts();
  EXPECT_EQ(after.pens, before.pens);
  EXPECT_EQ(after.brushes, before.brushes);
  EXPECT_EQ(after.regions, before.regions);

  // New objects may reuse the freed slots; the old handles stay dead.
  HPEN pen2 = CreatePen(PS_SOLID, 2, RGB(3, 3, 3));
  HRGN region2 = CreatePolygonRgn(quad, 4, ALTERNATE);
  // Were a handle no more than a slot number, pen could equal pen2 once the slot is reused, and
  // the stale handle would select the new pen.
  EXPECT_NE(pen2, pen);
  EXPECT_NE(region2, region);
  Canvas c(8, 8);
  EXPECT_EQ(SelectObject(c.dc, pen), nullptr);
  EXPECT_FALSE(FillRgn(c.dc, region, early_brush));
  EXPECT_TRUE(c.changed().empty());
  EXPECT_TRUE(DeleteObject(pen2));
  EXPECT_TRUE(DeleteObject(region2));
}

TEST(GdiObjects, SelectedObjectsAndDefaultsCannotBeDeleted) {
  Canvas c(8, 8);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  HBRUSH brush = CreateSolidBrush(RGB(8, 8, 8));
  HGDIOBJ stock_pen = SelectObject(c.dc, pen);
  HGDIOBJ stock_brush = SelectObject(c.dc, brush);
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(brush));
  // Deleting a default object is accepted but changes nothing.
  EXPECT_TRUE(DeleteObject(stock_pen));
  EXPECT_TRUE(DeleteObject(stock_brush));
  // Getting pen back shows that the refused deletion left it selected. The swap also releases it,
  // so the deletion below succeeds.
  EXPECT_EQ(SelectObject(c.dc, stock_pen), pen);
  EXPECT_EQ(SelectObject(c.dc, stock_brush), brush);
  Rectangle(c.dc, 0, 0, 8, 8);
  EXPECT_EQ(c.at(0, 0), kBlack);
  EXPECT_EQ(c.at(3, 3), kWhite);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));

  // Closing a context lets go of what it held.
  HBRUSH held = CreateSolidBrush(RGB(7, 7, 7));
  {
    Canvas d(4, 4);
    SelectObject(d.dc, held);
    EXPECT_FALSE(DeleteObject(held));
  }
  EXPECT_TRUE(DeleteObject(held));
}

// SaveDC keeps the attributes and the clip, numbered from 1; RestoreDC goes
// back to one of them, counted back from the last (negative) or by its
// number, dropping those saved after it.
TEST(GdiObjects, SavedStatesAndTheClipNarrowedByARectangle) {
  // The clip is two bands, rows 0 to 4 and 6 to 9, with row 5 left out.
  Canvas c(10, 10, kWhite, {pf::Rect{0, 0, 10, 5}, pf::Rect{0, 6, 10, 10}});
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  EXPECT_EQ(SaveDC(c.dc), 1);
  SelectObject(c.dc, red);
  SelectObject(c.dc, green);
  SetTextColor(c.dc, RGB(1, 2, 3));
  // Cuts the bands to {2, 2, 8, 5} and {2, 6, 8, 8}; two rectangles make a complex region.
  EXPECT_EQ(IntersectClipRect(c.dc, 2, 2, 8, 8), COMPLEXREGION);
  EXPECT_EQ(SaveDC(c.dc), 2);
  // Ending at row 5 drops the lower band and leaves the single rectangle {2, 2, 8, 5}.
  EXPECT_EQ(IntersectClipRect(c.dc, 2, 2, 8, 5), SIMPLEREGION);
  EXPECT_EQ(SaveDC(c.dc), 3);
  // Column 9 lies outside columns 2 to 7, so nothing remains.
  EXPECT_EQ(IntersectClipRect(c.dc, 9, 0, 10, 10), NULLREGION);
  // While a saved state holds them, they stay undeletable.
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_FALSE(DeleteObject(red));
  const RECT all = {0, 0, 10, 10};
  FillRect(c.dc, &all, green);
  // The fill covers the surface but lands in the clip of state 3, which shows that the empty clip
  // was undone.
  EXPECT_EQ(c.box_of(0x00FF00), (pf::Rect{2, 2, 8, 5}));
  EXPECT_TRUE(RestoreDC(c.dc, 2));
  c.clear(kWhite);
  MoveToEx(c.dc, 0, 7, nullptr);
  LineTo(c.dc, 10, 7);
  // State 2 brings back the red pen and both bands. Row 7 is in the lower one, so the line is cut
  // to columns 2 to 7.
  EXPECT_EQ(c.box_of(0xFF0000), (pf::Rect{2, 7, 8, 8}));
  EXPECT_EQ(SetTextColor(c.dc, 0), RGB(1, 2, 3));
  // No state 2 any more, and never a state 0.
  EXPECT_FALSE(RestoreDC(c.dc, 2));
  EXPECT_FALSE(RestoreDC(c.dc, 0));
  // Only state 1 is left, so counting back two goes past the first.
  EXPECT_FALSE(RestoreDC(c.dc, -2));
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_FALSE(RestoreDC(c.dc, -1));
  // Back to the defaults and the context's own clip.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(green));
  c.clear(kWhite);
  Rectangle(c.dc, 0, 0, 10, 10);
  EXPECT_EQ(c.at(0, 0), kBlack);
  // The rectangle's black left border would cross (0, 5), but row 5 is outside the original clip
  // and stays white.
  EXPECT_EQ(c.at(0, 5), kWhite);
  EXPECT_EQ(c.at(0, 9), kBlack);
}

TEST(GdiObjects, ObjectsThatCannotBeCreatedAreNull) {
  POINT pts[3] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(pts, 0, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(pts, -3, ALTERNATE), nullptr);
  // ALTERNATE is 1 and WINDING is 2, so 0 and 7 fall on either side of the valid fill modes.
  EXPECT_EQ(CreatePolygonRgn(pts, 3, 0), nullptr);
  EXPECT_EQ(CreatePolygonRgn(pts, 3, 7), nullptr);
  EXPECT_EQ(CreatePen(99, 1, 0), nullptr);

  Canvas c(8, 8);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  // Each failing call here has one null argument and is otherwise valid, so that argument alone
  // must stop the drawing.
  EXPECT_FALSE(FillRgn(c.dc, nullptr, brush));
  HRGN region = CreatePolygonRgn(pts, 3, ALTERNATE);
  EXPECT_FALSE(FillRgn(c.dc, region, nullptr));
  RECT r = {0, 0, 8, 8};
  EXPECT_EQ(FillRect(c.dc, &r, nullptr), 0);
  EXPECT_EQ(FillRect(c.dc, nullptr, brush), 0);
  EXPECT_TRUE(c.changed().empty());
  DeleteObject(region);
  DeleteObject(brush);
}

TEST(GdiObjects, AttributeSettersReturnThePreviousValue) {
  Canvas c(4, 4);
  EXPECT_EQ(SetTextColor(c.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(c.dc, RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(c.dc, RGB(7, 8, 9)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkColor(c.dc, RGB(0, 0, 0)), RGB(7, 8, 9));
  EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(c.dc, 77), 0); // not a mode: ignored
  // Returns TRANSPARENT, which proves that the rejected 77 did not replace the mode.
  EXPECT_EQ(SetBkMode(c.dc, OPAQUE), TRANSPARENT);
  POINT old;
  MoveToEx(c.dc, 3, 2, nullptr);
  MoveToEx(c.dc, 1, 1, &old);
  EXPECT_EQ(old.x, 3);
  EXPECT_EQ(old.y, 2);
}

TEST(GdiObjects, ContextKnowsItsWindow) {
  pf::Surface s;
  s.pixels.assign(4, 0);
  s.width = s.height = 2;
  // An arbitrary value, not a window that was created: the context just has to hand it back.
  HWND w = (HWND)(uintptr_t)0x5678;
  HDC dc = pf::dc_open(w, &s, nullptr, 0);
  EXPECT_EQ(pf::dc_window(dc), w);
  pf::dc_close(dc);
  EXPECT_EQ(pf::dc_window(dc), nullptr);
  pf::dc_close(dc); // twice: ignored
  // A window alone is not enough; without a surface no context is opened.
  EXPECT_EQ(pf::dc_open(w, nullptr, nullptr, 0), nullptr);
}

} // namespace
