// The default bitmap font: coverage of the Latin-1 code page, the box for
// bytes without a drawing, glyph metrics, and the text width.
#include "font/font.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

using pf::font_glyph;
using pf::font_text_width;
using pf::Glyph;
using pf::kFontHeight;

namespace {

bool same(const Glyph &a, const Glyph &b) {
  if (a.advance != b.advance)
    return false;
  for (int y = 0; y < kFontHeight; ++y)
    if (a.rows[y] != b.rows[y])
      return false;
  return true;
}

bool has_ink(const Glyph &g) {
  for (uint16_t row : g.rows)
    if (row != 0)
      return true;
  return false;
}

int lowest_ink_row(const Glyph &g) {
  for (int y = kFontHeight - 1; y >= 0; --y)
    if (g.rows[y] != 0)
      return y;
  return -1;
}

std::string hex(int c) {
  char buf[8];
  snprintf(buf, sizeof buf, "0x%02X", c);
  return buf;
}

const Glyph &box() { return font_glyph(0x01); }

// Every byte that must have a drawing of its own.
std::vector<unsigned char> drawn_bytes() {
  std::vector<unsigned char> v;
  for (int c = 0x21; c <= 0x7E; ++c)
    v.push_back(static_cast<unsigned char>(c));
  // French letters in both cases, ligatures, quotes, the euro sign.
  const char *extra = "\xE0\xE2\xE4\xE7\xE9\xE8\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB"
                      "\xFC\xFF\xC0\xC2\xC4\xC7\xC9\xC8\xCA\xCB\xCE\xCF\xD4\xD6"
                      "\xD9\xDB\xDC\x9F\x9C\x8C\xE6\xC6\xAB\xBB\xB0\x91\x92\x93"
                      "\x94\x80";
  for (const char *p = extra; *p != '\0'; ++p)
    v.push_back(static_cast<unsigned char>(*p));
  // The rest of the Latin-1 upper half, no-break space and soft hyphen
  // aside (checked on their own).
  for (int c = 0xA1; c <= 0xFF; ++c)
    if (c != 0xAD)
      v.push_back(static_cast<unsigned char>(c));
  return v;
}

} // namespace

TEST(FontCoverage, PrintableAndLatin1BytesHaveTheirOwnInk) {
  for (unsigned char c : drawn_bytes()) {
    SCOPED_TRACE(hex(c));
    EXPECT_TRUE(has_ink(font_glyph(c)));
    EXPECT_FALSE(same(font_glyph(c), box()));
  }
}

TEST(FontCoverage, SpacesAreBlankAndHyphensMatch) {
  const Glyph &space = font_glyph(' ');
  EXPECT_FALSE(has_ink(space));
  EXPECT_GE(space.advance, 3);
  EXPECT_LE(space.advance, 4);
  EXPECT_TRUE(same(font_glyph(0xA0), space));           // no-break space
  EXPECT_TRUE(same(font_glyph(0xAD), font_glyph('-'))); // soft hyphen
}

TEST(FontCoverage, BytesWithoutDrawingGetTheBox) {
  std::vector<int> missing;
  for (int c = 0x00; c < 0x20; ++c)
    missing.push_back(c);
  for (int c : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
    missing.push_back(c);
  for (int c : missing) {
    SCOPED_TRACE(hex(c));
    EXPECT_TRUE(same(font_glyph(static_cast<unsigned char>(c)), box()));
  }
  // No other byte falls back to it.
  for (int c = 0x20; c <= 0xFF; ++c) {
    bool expected = false;
    for (int m : missing)
      expected = expected || m == c;
    if (!expected) {
      SCOPED_TRACE(hex(c));
      EXPECT_FALSE(same(font_glyph(static_cast<unsigned char>(c)), box()));
    }
  }
}

TEST(FontCoverage, BoxIsARectangleOutline) {
  const Glyph &g = box();
  int top = -1, bottom = -1;
  for (int y = 0; y < kFontHeight; ++y)
    if (g.rows[y] != 0) {
      if (top < 0)
        top = y;
      bottom = y;
    }
  ASSERT_GE(top, 0);
  ASSERT_GE(bottom - top, 4);
  const uint16_t edge = g.rows[top];
  ASSERT_NE(edge, 0);
  EXPECT_EQ(g.rows[bottom], edge);
  int left = 0, right = 15;
  while (!(edge >> left & 1))
    ++left;
  while (!(edge >> right & 1))
    --right;
  ASSERT_GE(right - left, 3);
  EXPECT_EQ(edge, ((1u << (right + 1)) - 1) & ~((1u << left) - 1))
      << "top edge is one solid run";
  const uint16_t sides = static_cast<uint16_t>(1u << left | 1u << right);
  for (int y = top + 1; y < bottom; ++y)
    EXPECT_EQ(g.rows[y], sides) << "row " << y;
}

TEST(FontMetrics, AdvancesAndInkStayInTheCell) {
  for (int c = 0; c <= 0xFF; ++c) {
    SCOPED_TRACE(hex(c));
    const Glyph &g = font_glyph(static_cast<unsigned char>(c));
    ASSERT_GE(g.advance, 1);
    ASSERT_LE(g.advance, 16);
    // The last column of the cell is the spacing column: ink stops before
    // it, so neighbouring glyphs never touch.
    const unsigned inside = (1u << (g.advance - 1)) - 1;
    for (int y = 0; y < kFontHeight; ++y)
      EXPECT_EQ(g.rows[y] & ~inside, 0u) << "row " << y;
  }
}

TEST(FontMetrics, LettersAndDigitsSitOnTheBaseline) {
  // Lowest ink on row 12 for every letter and digit without a descender
  // or tail, below it for those with one.
  const std::string descenders = "gjpqyQ\xB5\xE7\xC7\xFE\xFD\xFF\x83";
  std::string all = "0123456789";
  for (char c = 'a'; c <= 'z'; ++c)
    all += c;
  for (char c = 'A'; c <= 'Z'; ++c)
    all += c;
  all += "\xE0\xE2\xE4\xE7\xE9\xE8\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC\xFF"
         "\xC0\xC2\xC4\xC7\xC9\xC8\xCA\xCB\xCE\xCF\xD4\xD6\xD9\xDB\xDC\x9C\x8C"
         "\xE6\xC6\xDF\xF1\xD1\xFD\xFE\x83";
  for (char c : all) {
    const unsigned char u = static_cast<unsigned char>(c);
    SCOPED_TRACE(hex(u));
    const int low = lowest_ink_row(font_glyph(u));
    if (descenders.find(c) != std::string::npos)
      EXPECT_GT(low, 12);
    else
      EXPECT_EQ(low, 12);
  }
}

// An accented letter is its base letter, unchanged and possibly shifted
// sideways, with the accent above it and a blank row between the two.
TEST(FontMetrics, AccentsStandApartFromTheirLetters) {
  struct Case {
    unsigned char accented, base;
    int body_top; // first row of the base letter's body
  } cases[] = {
      {0xE0, 'a', 6}, {0xE2, 'a', 6}, {0xE4, 'a', 6}, {0xE9, 'e', 6},
      {0xE8, 'e', 6}, {0xEA, 'e', 6}, {0xEB, 'e', 6}, {0xEE, 'i', 6},
      {0xEF, 'i', 6}, {0xF4, 'o', 6}, {0xF6, 'o', 6}, {0xF9, 'u', 6},
      {0xFB, 'u', 6}, {0xFC, 'u', 6}, {0xFF, 'y', 6}, {0xC0, 'A', 4},
      {0xC2, 'A', 4}, {0xC4, 'A', 4}, {0xC9, 'E', 4}, {0xC8, 'E', 4},
      {0xCA, 'E', 4}, {0xCB, 'E', 4}, {0xCE, 'I', 4}, {0xCF, 'I', 4},
      {0xD4, 'O', 4}, {0xD6, 'O', 4}, {0xD9, 'U', 4}, {0xDB, 'U', 4},
      {0xDC, 'U', 4}, {0x9F, 'Y', 4},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(hex(k.accented));
    const Glyph &a = font_glyph(k.accented);
    const Glyph &b = font_glyph(k.base);
    bool body_matches = false;
    for (int shift = -2; shift <= 2 && !body_matches; ++shift) {
      bool all = true;
      for (int y = k.body_top; y < kFontHeight; ++y) {
        const unsigned moved = shift >= 0 ? unsigned(b.rows[y]) << shift
                                          : unsigned(b.rows[y]) >> -shift;
        all = all && moved == a.rows[y];
      }
      body_matches = all;
    }
    EXPECT_TRUE(body_matches) << "letter body differs from its base";
    EXPECT_EQ(a.rows[k.body_top - 1], 0) << "accent touches the letter";
    bool accent = false;
    for (int y = 0; y < k.body_top - 1; ++y)
      accent = accent || a.rows[y] != 0;
    EXPECT_TRUE(accent);
  }
}

TEST(FontMetrics, CedillaHangsBelowTheLetter) {
  for (auto pair : {std::pair<unsigned char, unsigned char>{0xE7, 'c'},
                    std::pair<unsigned char, unsigned char>{0xC7, 'C'}}) {
    SCOPED_TRACE(hex(pair.first));
    const Glyph &a = font_glyph(pair.first);
    const Glyph &b = font_glyph(pair.second);
    for (int y = 0; y <= 12; ++y)
      EXPECT_EQ(a.rows[y], b.rows[y]) << "row " << y;
    EXPECT_GT(lowest_ink_row(a), 12);
    EXPECT_EQ(lowest_ink_row(b), 12);
  }
}

TEST(FontShapes, LookAlikeGlyphsDiffer) {
  // Each group's glyphs must differ pairwise.
  const char *groups[] = {
      "e\xE9\xE8\xEA\xEB",
      "E\xC9\xC8\xCA\xCB",
      "a\xE0\xE2\xE4\xE1\xE3\xE5",
      "A\xC0\xC2\xC4\xC1\xC3\xC5",
      "i\xEE\xEF\xEC\xED",
      "I\xCE\xCF\xCC\xCD",
      "o\xF4\xF6\xF2\xF3\xF5",
      "O\xD4\xD6",
      "u\xF9\xFB\xFC\xFA",
      "U\xD9\xDB\xDC",
      "c\xE7",
      "C\xC7",
      "y\xFF",
      "O0oQD\xD8",
      "l1I|i!",
      "'`\x91\x92\xB4",
      "\"\x93\x94",
      ",.",
      "-\x96\x97_",
      "<\x8B\xAB",
      ">\x9B\xBB",
      "o\xB0",
      "x\xD7",
      "S5",
      "Z2",
      "B8",
      "G6",
      "u\xB5v",
      "\xE6\x9C",
      "\xC6\x8C",
      "E\x80",
  };
  for (const char *g : groups) {
    const size_t n = strlen(g);
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        const unsigned char a = static_cast<unsigned char>(g[i]);
        const unsigned char b = static_cast<unsigned char>(g[j]);
        EXPECT_FALSE(same(font_glyph(a), font_glyph(b)))
            << hex(a) << " and " << hex(b) << " look the same";
      }
  }
}

TEST(FontTextWidth, SumsTheAdvancesOfExactlyNBytes) {
  EXPECT_EQ(font_text_width("", 0), 0);
  EXPECT_EQ(font_text_width("abc", 0), 0);
  EXPECT_EQ(font_text_width("abc", -3), 0);
  EXPECT_EQ(font_text_width(nullptr, 5), 0);
  EXPECT_EQ(font_text_width("abc", 2),
            font_glyph('a').advance + font_glyph('b').advance);
  // An embedded NUL is a byte like any other (drawn as the box).
  const char with_nul[] = {'a', '\0', 'b'};
  EXPECT_EQ(font_text_width(with_nul, 3),
            font_glyph('a').advance + box().advance + font_glyph('b').advance);
  // Bytes above 0x7F count as themselves, not as negative chars.
  const char latin[] = {'\xE9', '\xFF', '\x80'};
  EXPECT_EQ(font_text_width(latin, 3), font_glyph(0xE9).advance +
                                           font_glyph(0xFF).advance +
                                           font_glyph(0x80).advance);
}

TEST(FontTextWidth, ReadsNothingPastN) {
  // The text sits at the very end of a heap block: with n == its length
  // nothing past it may be read (the address sanitizer checks this).
  const std::string text = "- sur les bobines";
  std::vector<char> block(text.begin(), text.end());
  int expected = 0;
  for (char c : text)
    expected += font_glyph(static_cast<unsigned char>(c)).advance;
  EXPECT_EQ(font_text_width(block.data(), static_cast<int>(block.size())),
            expected);
  // A count short of the terminator stops there.
  EXPECT_EQ(font_text_width(text.c_str(), 5),
            font_text_width(text.c_str(), 6) - font_glyph(' ').advance);
}
