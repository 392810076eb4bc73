// The voltage chart and its sweep.
#include "graphique.h"

#include "fixture.h"

namespace {

using Graphique = Generatrice;

TEST_F(Graphique, EmptyChart) {
  auto calls = Dessin(CreateAxe);
  // The white rectangle has to come before the axes and labels or it would cover them. The wrap
  // test below counts on these same five calls.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, pf::Draw::Rectangle);
  EXPECT_EQ(calls[0].points, Points({{460, 25}, {810, 375}}));
  EXPECT_EQ(calls[0].pen_colour, 0xFFFFFFu);
  // The wide white outline, centred on the edge, also covers what sticks out of the rectangle: the
  // axis stub from x = 455 and half of a 3-pixel point at x = 460 or 810.
  EXPECT_EQ(calls[0].pen_width, 10);
  EXPECT_EQ(calls[0].brush_colour, 0xFFFFFFu);
  EXPECT_EQ(calls[1].points, Points({{460, 25}, {460, 375}}));
  EXPECT_EQ(calls[2].points, Points({{455, 200}, {810, 200}}));
  for (int i : {1, 2}) {
    EXPECT_EQ(calls[i].pen_colour, 0u);
    EXPECT_EQ(calls[i].pen_width, 1);
  }
  EXPECT_EQ(calls[3].text, "E");
  EXPECT_EQ(calls[3].points, Points({{465, 25}}));
  EXPECT_EQ(calls[4].text, "t");
  EXPECT_EQ(calls[4].points, Points({{780, 210}}));
  for (int i : {3, 4}) {
    EXPECT_EQ(calls[i].text_colour, 0u);
    EXPECT_EQ(calls[i].bk_colour, 0xFFFFFFu);
  }
}

// Blue (voltmeter 3) first, then red, then green on top.
TEST_F(Graphique, PointsOfTheThreeVoltages) {
  // The offset from the axis at y = 200 is 1000 * delta * sin(teta), with voltages 2 and 3 shifted
  // a third of a turn either way, then cut towards zero. At teta 0 and delta 0.05, 50 * 0.866 =
  // 43.3 gives 157 and 243.
  struct {
    float teta, delta;
    int y1, y2, y3;
  } cases[] = {
      {0, 0.05f, 200, 157, 243},
      {0, -0.11f, 200, 295, 105},
      {1, 0.11f, 292, 103, 205},
      {1, 0, 200, 200, 200},
  };
  for (auto &c : cases) {
    teta = c.teta;
    delta_teta = c.delta;
    // The column advances before the point is plotted, so a start at 0 puts each case at x = 461.
    t = 0;
    auto calls = Dessin([](HDC dc) { TemporelSignal(dc, true, true, true); });
    ASSERT_EQ(calls.size(), 3u);
    int y[3] = {c.y3, c.y2, c.y1};
    COLORREF pen[3] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 200, 0)};
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(calls[i].points, Points({{461, y[i]}, {461, y[i]}}))
          << "teta " << c.teta << " delta " << c.delta << " point " << i;
      EXPECT_EQ(calls[i].pen_colour, pen[i]);
      EXPECT_EQ(calls[i].pen_width, 3);
    }
    EXPECT_EQ(t, 1);
  }
}

TEST_F(Graphique, OnlySelectedTracesAndTheColumnAlwaysAdvances) {
  delta_teta = 0.05f;
  t = 10;
  auto calls = Dessin([](HDC dc) { TemporelSignal(dc, false, false, false); });
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(t, 11);
  // The call with nothing selected took t to 11 and this one takes it to 12, hence x = 460 + 12.
  calls = Dessin([](HDC dc) { TemporelSignal(dc, false, true, false); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].pen_colour, RGB(255, 0, 0));
  EXPECT_EQ(calls[0].points, Points({{472, 157}, {472, 157}}));
}

TEST_F(Graphique, WrapWipesAndPlotsOnTheAxis) {
  delta_teta = 0.05f;
  // Column 350 is the last, on the right edge at 810; the call after it goes back to column 0.
  t = 349;
  auto calls = Dessin([](HDC dc) { TemporelSignal(dc, true, false, false); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].points[0].x, 810);
  EXPECT_EQ(t, 350);
  calls = Dessin([](HDC dc) { TemporelSignal(dc, true, false, false); });
  EXPECT_EQ(t, 0);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, pf::Draw::Rectangle); // the chart wiped first
  EXPECT_EQ(calls[5].points, Points({{460, 200}, {460, 200}}));
  EXPECT_EQ(calls[5].pen_colour, RGB(0, 200, 0));
}

// The three coils are 120 degrees apart: the voltages of one column add up
// to zero, within the truncation of each.
TEST_F(Graphique, VoltagesOfAColumnAddUpToZero) {
  for (float speed : {0.11f, -0.07f, 0.03f}) {
    delta_teta = speed;
    // Three speeds of 40 columns stay short of the wrap, so no wipe adds to the three points.
    for (int k = 0; k < 40; k++) {
      teta = k * 0.37f - 5;
      auto calls = Dessin([](HDC dc) { TemporelSignal(dc, true, true, true); });
      ASSERT_EQ(calls.size(), 3u);
      int sum = 0, amplitude = 0;
      for (auto &c : calls) {
        sum += 200 - c.points[0].y;
        amplitude = std::max(amplitude, std::abs(200 - (int)c.points[0].y));
      }
      // Each truncation loses less than 1, so the whole-number sum is off by at most 2.
      EXPECT_LE(std::abs(sum), 2) << "teta " << teta << " speed " << speed;
      EXPECT_LE(amplitude, (int)(std::abs(speed) * 1000) + 1);
      // The largest of three sines 120 degrees apart is at least 0.866 in size; at speed 0.11 the
      // bounds are 93 and 111.
      EXPECT_GE(amplitude, (int)(std::abs(speed) * 1000 * 0.86) - 1);
    }
  }
}

} // namespace
