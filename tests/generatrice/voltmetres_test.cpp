// The voltmeters and the cables wiring them to their coils.
#include "voltmetres.h"

#include "fixture.h"

namespace {

using Voltmetres = Generatrice;

// Order and direction of the strokes both count, because each end point is compared by its index
// in the log.
TEST_F(Voltmetres, CablesWithTheDefaultPen) {
  struct {
    void (*routine)(HDC);
    // The first stroke joins the far ends of the two leads, which start from its ends: (4, 376)
    // and (152, 376) for cable 1.
    POINT strokes[3][2];
  } cases[] = {
      {CreateBobine1cable,
       {{{4, 376}, {152, 376}},
        {{4, 376}, {4, 326}},
        {{152, 376}, {152, 326}}}},
      {CreateBobine2cable,
       {{{239, 154}, {306, 36}},
        {{306, 36}, {350, 61}},
        {{239, 154}, {281, 179}}}},
      {CreateBobine3cable,
       {{{388, 339}, {462, 467}},
        {{462, 467}, {419, 492}},
        {{388, 339}, {345, 364}}}},
  };
  // Counts from 1 to match the routine names in failure messages.
  int n = 1;
  for (auto &c : cases) {
    auto calls = Dessin(c.routine);
    // A wrong count ends the whole test here, before the loop below can index past the log.
    ASSERT_EQ(calls.size(), 3u) << "cable " << n;
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(calls[i].kind, pf::Draw::Polyline);
      ASSERT_EQ(calls[i].points.size(), 2u);
      EXPECT_EQ(calls[i].points[0], c.strokes[i][0])
          << "cable " << n << " stroke " << i;
      EXPECT_EQ(calls[i].points[1], c.strokes[i][1])
          << "cable " << n << " stroke " << i;
      EXPECT_EQ(calls[i].pen_width, 1);
      EXPECT_EQ(calls[i].pen_colour, 0u);
    }
    n++;
  }
}

TEST_F(Voltmetres, DiscsAndLetters) {
  struct {
    void (*routine)(HDC);
    POINT box[2];
    // The text position lies 5 left of and 5 above the disc's centre: box 1 is centred on (80,
    // 376), giving (75, 371).
    POINT letter;
    COLORREF colour;
  } cases[] = {
      {CreateBobine1volt, {{55, 351}, {105, 401}}, {75, 371}, RGB(0, 155, 0)},
      // One pixel narrower: -10.05 and 39.95 both truncate toward zero.
      {CreateBobine2volt, {{250, 66}, {299, 116}}, {269, 86}, RGB(155, 0, 0)},
      {CreateBobine3volt, {{400, 377}, {450, 427}}, {420, 397}, RGB(0, 0, 255)},
  };
  int n = 1;
  for (auto &c : cases) {
    auto calls = Dessin(c.routine);
    // The disc must come first, since its white fill would cover a letter drawn earlier.
    ASSERT_EQ(calls.size(), 2u) << "voltmeter " << n;
    EXPECT_EQ(calls[0].kind, pf::Draw::Ellipse);
    ASSERT_EQ(calls[0].points.size(), 2u);
    EXPECT_EQ(calls[0].points[0], c.box[0]) << "voltmeter " << n;
    EXPECT_EQ(calls[0].points[1], c.box[1]) << "voltmeter " << n;
    EXPECT_EQ(calls[0].pen_colour, 0u);
    EXPECT_EQ(calls[0].pen_width, 1);
    EXPECT_EQ(calls[0].brush_colour, 0xFFFFFFu);
    EXPECT_EQ(calls[1].kind, pf::Draw::Text);
    EXPECT_EQ(calls[1].text, "V");
    ASSERT_EQ(calls[1].points.size(), 1u);
    EXPECT_EQ(calls[1].points[0], c.letter) << "voltmeter " << n;
    EXPECT_EQ(calls[1].text_colour, c.colour) << "voltmeter " << n;
    // Matches the disc's fill, so the text's background cell does not show around the letter.
    EXPECT_EQ(calls[1].bk_colour, 0xFFFFFFu);
    n++;
  }
}

} // namespace
