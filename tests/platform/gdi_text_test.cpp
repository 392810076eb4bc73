// TextOutA: glyph cells, opaque and transparent backgrounds, clipping, and
// the byte count.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "font/font.h"
#include "gdi_canvas.h"

namespace {

constexpr uint32_t kInk = 0xFF0000, kBk = 0x0000FF;

// What `s` must look like with its first cell at (x, y): cell by cell, ink
// where the glyph has a bit, else the background (or, when transparent,
// whatever was there: kBackground).
void expect_text(const Canvas &c, int64_t x, int64_t y, const std::string &s,
                 bool opaque) {
  int64_t cell = x;
  for (unsigned char ch : s) {
    const pf::Glyph &g = pf::font_glyph(ch);
    for (int row = 0; row < pf::kFontHeight; row++)
      for (int col = 0; col < g.advance; col++) {
        int64_t px = cell + col, py = y + row;
        if (px < 0 || py < 0 || px >= c.width() || py >= c.height())
          continue;
        bool ink = (g.rows[row] >> col) & 1;
        uint32_t want = ink ? kInk : opaque ? kBk : kBackground;
        ASSERT_EQ(c.at((int)px, (int)py), want)
            << "byte " << (int)ch << " at (" << px << "," << py << ")";
      }
    cell += g.advance;
  }
}

void set_colours(HDC dc, int mode) {
  SetTextColor(dc, ref(kInk));
  SetBkColor(dc, ref(kBk));
  SetBkMode(dc, mode);
}

TEST(GdiText, CellsOfGlyphsInTextColourOnTheBackground) {
  // Latin-1 letters, a space, and a byte without a drawing of its own.
  const std::string s = "R \xe0 Z\x01";
  for (int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
    Canvas c(120, 40);
    set_colours(c.dc, mode);
    EXPECT_TRUE(TextOutA(c.dc, 7, 9, s.data(), (int)s.size()));
    expect_text(c, 7, 9, s, mode == OPAQUE);
    int width = pf::font_text_width(s.data(), (int)s.size());
    if (mode == OPAQUE) {
      // Exactly the row of cells, nothing around it.
      EXPECT_EQ(c.changed(), (pf::Rect{7, 9, 7 + width, 9 + pf::kFontHeight}));
      EXPECT_EQ(c.of(kInk).size() + c.of(kBk).size(),
                (size_t)width * pf::kFontHeight);
    } else {
      EXPECT_TRUE(c.of(kBk).empty());
    }
  }
}

TEST(GdiText, ByteWithoutADrawingShowsABox) {
  const pf::Glyph &box = pf::font_glyph(0x01);
  int inked_rows = 0;
  for (int row = 0; row < pf::kFontHeight; row++)
    inked_rows += box.rows[row] != 0;
  ASSERT_GT(inked_rows, 2);
  Canvas c(30, 20);
  SetTextColor(c.dc, ref(kInk));
  TextOutA(c.dc, 2, 2, "\x01", 1);
  // The ink outlines a box: its top row is solid, its inside empty.
  pf::Rect ink = c.box_of(kInk);
  ASSERT_FALSE(ink.empty());
  for (int x = ink.left; x < ink.right; x++) {
    EXPECT_EQ(c.at(x, ink.top), kInk);
    EXPECT_EQ(c.at(x, ink.bottom - 1), kInk);
  }
  for (int y = ink.top; y < ink.bottom; y++) {
    EXPECT_EQ(c.at(ink.left, y), kInk);
    EXPECT_EQ(c.at(ink.right - 1, y), kInk);
  }
  EXPECT_EQ(c.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2),
            kWhite);
}

TEST(GdiText, ExactlyNBytesAreReadAndDrawn) {
  // The text ends right at an unreadable page: reading one byte more would
  // crash.
  long page = sysconf(_SC_PAGESIZE);
  char *mem = (char *)mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  ASSERT_EQ(mprotect(mem + page, page, PROT_NONE), 0);
  char *text = mem + page - 3;
  memcpy(text, "Tuz", 3);
  Canvas c(100, 30);
  set_colours(c.dc, OPAQUE);
  EXPECT_TRUE(TextOutA(c.dc, 1, 1, text, 3));
  expect_text(c, 1, 1, "Tuz", true);
  // Two of the three bytes: the third cell stays empty.
  Canvas d(100, 30);
  set_colours(d.dc, OPAQUE);
  TextOutA(d.dc, 1, 1, text, 2);
  expect_text(d, 1, 1, "Tu", true);
  EXPECT_EQ(d.changed().right, 1 + pf::font_text_width("Tu", 2));
  munmap(mem, 2 * page);

  // No bytes, or a negative count: nothing.
  Canvas e(30, 30);
  EXPECT_TRUE(TextOutA(e.dc, 1, 1, "abc", 0));
  EXPECT_FALSE(TextOutA(e.dc, 1, 1, "abc", -2));
  EXPECT_FALSE(TextOutA(e.dc, 1, 1, nullptr, 2));
  EXPECT_TRUE(e.changed().empty());
}

TEST(GdiText, TextIsClippedAtEverySide) {
  const std::string s = "Frein";
  const int width = pf::font_text_width(s.data(), (int)s.size());
  const int at[][2] = {{-7, -5},       {-width + 2, 3},
                       {3, -15},       {25, 20},
                       {-1000000, 4},  {INT32_MAX - 3, 2},
                       {2, INT32_MIN}, {INT32_MIN, INT32_MIN}};
  for (const auto &p : at) {
    SCOPED_TRACE(testing::Message() << "(" << p[0] << "," << p[1] << ")");
    Canvas c(30, 24);
    set_colours(c.dc, OPAQUE);
    EXPECT_TRUE(TextOutA(c.dc, p[0], p[1], s.data(), (int)s.size()));
    expect_text(c, p[0], p[1], s, true);
    // Nothing but the cells changed.
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 30; x++) {
        int64_t dx = (int64_t)x - p[0], dy = (int64_t)y - p[1];
        bool in_cells =
            dx >= 0 && dx < width && dy >= 0 && dy < pf::kFontHeight;
        if (!in_cells) {
          ASSERT_EQ(c.at(x, y), kBackground) << "(" << x << "," << y << ")";
        }
      }
  }
}

} // namespace
