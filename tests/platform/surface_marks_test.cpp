// The rows' marks of written columns: marking spans, and finding the marked
// stretches again, on rows of several words (wide windows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_canvas.h"
#include "surface.h"

namespace {

// The stretches of marked columns of a row, as next_marked_run finds them
// from block `from` on, written "lo-hi" in columns.
std::string runs(const std::vector<uint64_t> &row, int from = 0) {
  std::string out;
  int first, end;
  for (int b = from;
       pf::next_marked_run(row.data(), (int)row.size(), b, &first, &end);
       b = end)
    out += (out.empty() ? "" : " ") + std::to_string(first * pf::kMarkColumns) +
           "-" + std::to_string(end * pf::kMarkColumns);
  return out;
}

TEST(SurfaceMarks, SpansMarkTheirBlocksAcrossWords) {
  struct Case {
    std::vector<std::pair<int, int>> spans; // columns [x0, x1)
    std::string runs;
  };
  // Three words a row: blocks 0-191, columns 0-1535.
  const Case cases[] = {
      {{{0, 1}}, "0-8"},
      {{{7, 9}}, "0-16"},
      {{{8, 16}}, "8-16"},
      {{{500, 530}}, "496-536"},  // inside word 0
      {{{505, 520}}, "504-520"},  // block 63 and word 1's first
      {{{511, 513}}, "504-520"},  // one pixel each side of the words
      {{{100, 1400}}, "96-1400"}, // word 1 whole
      {{{0, 1536}}, "0-1536"},    // everything: no end found
      {{{30, 40}, {60, 70}}, "24-40 56-72"},
      {{{30, 40}, {41, 50}}, "24-56"}, // neighbouring blocks join
      {{{1530, 1536}, {3, 4}}, "0-8 1528-1536"},
  };
  for (const Case &c : cases) {
    std::vector<uint64_t> row(3, 0);
    std::string what;
    for (auto s : c.spans) {
      pf::mark_columns(row.data(), s.first, s.second);
      what += std::to_string(s.first) + ".." + std::to_string(s.second) + " ";
    }
    EXPECT_EQ(runs(row), c.runs) << what;
  }
  EXPECT_EQ(pf::mark_words_for(780), 2);
  EXPECT_EQ(pf::mark_words_for(512), 1);
  EXPECT_EQ(pf::mark_words_for(513), 2);
  EXPECT_EQ(pf::mark_words_for(4000), 8);
}

TEST(SurfaceMarks, RunsAreFoundFromAnyBlockOn) {
  std::vector<uint64_t> row(2, 0);
  pf::mark_columns(row.data(), 16, 48);   // blocks 2-5
  pf::mark_columns(row.data(), 600, 700); // blocks 75-87
  EXPECT_EQ(runs(row, 0), "16-48 600-704");
  EXPECT_EQ(runs(row, 4), "32-48 600-704");
  EXPECT_EQ(runs(row, 6), "600-704");
  EXPECT_EQ(runs(row, 88), "");
  EXPECT_EQ(runs(row, 128), ""); // past the row
  EXPECT_EQ(runs(std::vector<uint64_t>(2, 0)), "");
}

TEST(SurfaceMarks, DamageMarksEveryRowOfItsRectangle) {
  pf::Surface s;
  s.width = 900;
  s.height = 10;
  s.mark_words = pf::mark_words_for(s.width);
  s.mark_rows = 6; // rows beyond are not kept
  std::vector<uint64_t> marks((size_t)s.mark_words * s.mark_rows, 0);
  s.marks = marks.data();
  pf::surface_damage(s, pf::Rect{510, 2, 530, 9});
  EXPECT_EQ(s.dirty, (pf::Rect{510, 2, 530, 9}));
  for (int y = 0; y < s.mark_rows; y++) {
    std::vector<uint64_t> row(marks.begin() + y * s.mark_words,
                              marks.begin() + (y + 1) * s.mark_words);
    EXPECT_EQ(runs(row), y >= 2 ? "504-536" : "") << "row " << y;
  }
}

} // namespace
