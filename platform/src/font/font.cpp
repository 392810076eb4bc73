// The default bitmap font, built at compile time from the drawings in
// glyphs.inc. A malformed drawing (rows of unequal length, a stray
// character, a byte drawn twice) stops the build.
#include <string>

#include "font.h"

namespace pf {
namespace {

struct Drawing {
  int code;
  const char *rows[kFontHeight];
  // Takes the rows as they stand in glyphs.inc, without braces of their own.
  template <typename... Rows>
  constexpr Drawing(int c, Rows... r) : code(c), rows{r...} {}
};

constexpr Drawing kDrawings[] = {
#include "glyphs.inc"
};

// Bytes without a drawing: a rectangle outline on the capital height.
// clang-format off
constexpr Drawing kBox = {-1,
  ".......",
  ".......",
  ".......",
  ".......",
  "######.",
  "#....#.",
  "#....#.",
  "#....#.",
  "#....#.",
  "#....#.",
  "#....#.",
  "#....#.",
  "######.",
  ".......",
  ".......",
  "......."};
// clang-format on

constexpr int row_length(const char *s) {
  return s ? (int)std::char_traits<char>::length(s) : 0;
}

// Sixteen rows of '#' and '.', all of one length from 1 to 16.
constexpr bool well_formed(const Drawing &d) {
  const int width = row_length(d.rows[0]);
  if (width < 1 || width > 16)
    return false;
  for (const char *row : d.rows) {
    if (row_length(row) != width)
      return false;
    for (int i = 0; i < width; ++i)
      if (row[i] != '#' && row[i] != '.')
        return false;
  }
  return true;
}

// Every drawing well formed, for a byte of its own.
constexpr bool drawings_well_formed() {
  bool seen[256] = {};
  for (const Drawing &d : kDrawings) {
    if (d.code < 0 || d.code > 255 || seen[d.code] || !well_formed(d))
      return false;
    seen[d.code] = true;
  }
  return well_formed(kBox);
}
static_assert(drawings_well_formed(),
              "glyphs.inc: each glyph needs 16 rows of equal length (1 to "
              "16), only '#' and '.', and a byte of its own");

constexpr Glyph to_glyph(const Drawing &d) {
  Glyph g{};
  g.advance = static_cast<uint8_t>(row_length(d.rows[0]));
  for (int y = 0; y < kFontHeight; ++y)
    for (int x = 0; x < g.advance; ++x)
      if (d.rows[y][x] == '#')
        g.rows[y] = static_cast<uint16_t>(g.rows[y] | 1u << x);
  return g;
}

struct Table {
  Glyph glyphs[256];
};

constexpr Table build_table() {
  Table t{};
  const Glyph box = to_glyph(kBox);
  for (Glyph &g : t.glyphs)
    g = box;
  for (const Drawing &d : kDrawings)
    t.glyphs[d.code] = to_glyph(d);
  return t;
}

constexpr Table kTable = build_table();

} // namespace

const Glyph &font_glyph(unsigned char c) { return kTable.glyphs[c]; }

int font_text_width(const char *s, int n) {
  if (s == nullptr)
    return 0;
  int width = 0;
  for (int i = 0; i < n; ++i)
    width += kTable.glyphs[static_cast<unsigned char>(s[i])].advance;
  return width;
}

} // namespace pf
