// The generator's state, tick, paint and mouse commands, through WndProc.
#include <math.h>

#include "fixture.h"

// The window that the shared fixture opens: the generator's.
const char *const TITRE_FENETRE = TITRE;

namespace {

using Commandes = Generatrice;

const int ROUE_X = 150, ROUE_Y = 480;

bool EstPointDeTrace(const pf::DrawCall &c) {
  return c.kind == pf::Draw::Polyline && c.pen_width == 3 &&
         c.points.size() == 2 && c.points[0].x >= 460;
}

TEST_F(Commandes, SpeedStepsAndLimits) {
  struct {
    int left1, right, left2;
    double expected, tolerance;
  } cases[] = {
      {10, 0, 0, -0.09999999, 5e-9}, // still above -0.1
      {11, 0, 0, -0.10999999, 5e-9}, // so an eleventh is taken
      {12, 0, 0, -0.10999999, 5e-9}, // but not a twelfth
      {0, 11, 0, 0.10999999, 5e-9},
      {11, 21, 0, 0.10000000149, 1e-11}, // not below 0.1: stops there
      {11, 22, 0, 0.10000000149, 1e-11},
      {0, 11, 21, -0.10000000149, 1e-11},
      {1, 1, 0, 2.2e-10, 1e-10}, // never exactly 0 again
      {11, 11, 0, 3.9e-9, 1e-9},
  };
  for (auto &c : cases) {
    delta_teta = 0;
    Gauche(ROUE_X, ROUE_Y, c.left1);
    Droit(ROUE_X, ROUE_Y, c.right);
    Gauche(ROUE_X, ROUE_Y, c.left2);
    EXPECT_NEAR(delta_teta, c.expected, c.tolerance)
        << c.left1 << " left, " << c.right << " right, " << c.left2 << " left";
  }
  // The limits land exactly on the float nearest to a tenth, past it.
  delta_teta = 0;
  Gauche(ROUE_X, ROUE_Y, 10);
  EXPECT_GT(delta_teta, -0.1);
  Gauche(ROUE_X, ROUE_Y, 1);
  float limite = delta_teta;
  Gauche(ROUE_X, ROUE_Y, 1);
  EXPECT_EQ(delta_teta, limite);
  Droit(ROUE_X, ROUE_Y, 21);
  EXPECT_EQ(delta_teta, 0.1f);
  delta_teta = 0;
  Droit(ROUE_X, ROUE_Y, 11);
  Gauche(ROUE_X, ROUE_Y, 21);
  EXPECT_EQ(delta_teta, -0.1f);
}

enum Cible { AUCUNE, ROUE, VOLT1, VOLT2, VOLT3, ROTOR };

// A left click at each place acts on exactly the target expected there, and
// a right click at the same place undoes it.
TEST_F(Commandes, HitSquaresBoundaries) {
  struct {
    int x, y;
    Cible cible;
  } cases[] = {
      {101, 480, AUCUNE},
      {102, 480, ROUE},
      {200, 480, ROUE},
      {201, 480, AUCUNE},
      {150, 430, AUCUNE},
      {150, 431, ROUE},
      {150, 529, ROUE},
      {150, 530, AUCUNE},
      {55, 376, AUCUNE},
      {56, 376, VOLT1},
      {104, 376, VOLT1},
      {105, 376, AUCUNE},
      {80, 351, AUCUNE},
      {80, 352, VOLT1},
      {80, 400, VOLT1},
      {80, 401, AUCUNE},
      // Voltmeter 2's square is a pixel narrower: x 251...298.
      {250, 90, AUCUNE},
      {251, 90, VOLT2},
      {298, 90, VOLT2},
      {299, 90, AUCUNE},
      {275, 66, AUCUNE},
      {275, 67, VOLT2},
      {275, 115, VOLT2},
      {275, 116, AUCUNE},
      {400, 402, AUCUNE},
      {401, 402, VOLT3},
      {449, 402, VOLT3},
      {450, 402, AUCUNE},
      {425, 377, AUCUNE},
      {425, 378, VOLT3},
      {425, 426, VOLT3},
      {425, 427, AUCUNE},
      {160, 290, AUCUNE},
      {161, 290, ROTOR},
      {359, 389, ROTOR},
      {360, 290, AUCUNE},
      {260, 390, AUCUNE},
      {260, 190, AUCUNE},
      {260, 191, ROTOR},
      {0, 0, AUCUNE},
      {65535, 65535, AUCUNE},
  };
  for (auto &c : cases) {
    delta_teta = 0;
    volt1_selected = volt2_selected = volt3_selected = champs_selected = false;
    Gauche(c.x, c.y);
    EXPECT_EQ(delta_teta != 0, c.cible == ROUE) << c.x << ", " << c.y;
    EXPECT_EQ(volt1_selected, c.cible == VOLT1) << c.x << ", " << c.y;
    EXPECT_EQ(volt2_selected, c.cible == VOLT2) << c.x << ", " << c.y;
    EXPECT_EQ(volt3_selected, c.cible == VOLT3) << c.x << ", " << c.y;
    EXPECT_EQ(champs_selected, c.cible == ROTOR) << c.x << ", " << c.y;
    if (c.cible == AUCUNE)
      continue;
    Droit(c.x, c.y);
    EXPECT_LT(fabsf(delta_teta), 1e-8f) << c.x << ", " << c.y;
    EXPECT_FALSE(volt1_selected || volt2_selected || volt3_selected ||
                 champs_selected)
        << c.x << ", " << c.y;
  }
}

TEST_F(Commandes, FirstTickAtRest) {
  auto calls = Journal([&] { Tick(); });
  EXPECT_EQ(teta, 0.0f);
  EXPECT_EQ(old_teta, 0.0f);
  EXPECT_EQ(t, 1);
  for (auto &c : calls)
    EXPECT_FALSE(EstPointDeTrace(c));
  // The magnet is filled where it stands, nothing erased.
  int fills = 0;
  for (auto &c : calls)
    fills += c.kind == pf::Draw::FillRgn;
  EXPECT_EQ(fills, 2);
}

TEST_F(Commandes, TickStepsInFloatAndRemembersWhereItStarted) {
  delta_teta = 0.11f;
  teta = 2047.90015f; // the step crosses 2048, where float spacing doubles
  Tick();
  EXPECT_EQ(teta, 2047.90015f + 0.11f);
  // Where the tick started, as the float difference gives it back.
  EXPECT_EQ(old_teta, 2047.90027f);
  // A step below half the float spacing no longer moves the rotor.
  teta = 4194304.0f;
  Tick();
  EXPECT_EQ(teta, 4194304.0f);
}

// Each tick erases what the tick before the last one drew: the wheel mark,
// the magnet's trailing side and the field arrows.
TEST_F(Commandes, TicksEraseTheImagesOfTwoTicksBefore) {
  for (float speed : {-0.11f, 0.05f}) {
    for (bool champ : {false, true}) {
      teta = 1.0f;
      old_teta = 1.0f;
      delta_teta = speed;
      champs_selected = champ;
      std::vector<std::vector<pf::DrawCall>> ticks;
      for (int i = 0; i < 6; i++)
        ticks.push_back(Journal([&] { Tick(); }));
      for (int n = 2; n < 6; n++) {
        const auto &now = ticks[n], &before = ticks[n - 2];
        ASSERT_EQ(now.size(), before.size());
        size_t i = champ ? 0 : 6; // magnet's six fills first
        // Belt, hub, then the mark: erased where tick n-2 drew it.
        EXPECT_EQ(now[i + 3].points, before[i + 4].points)
            << "tick " << n << " speed " << speed << " champ " << champ;
        EXPECT_EQ(now[i + 3].pen_colour, 0xFFFFFFu);
        if (champ) {
          ASSERT_GE(now.size(), 5u + 72u);
          for (int d = 0; d < 12; d++)
            for (int s = 0; s < 3; s++)
              EXPECT_EQ(now[5 + 6 * d + s].points,
                        before[5 + 6 * d + 3 + s].points)
                  << "tick " << n << " direction " << d;
        } else {
          // The north strip reaches back to the trailing tip corner of the
          // north pole drawn two ticks before.
          const auto &strip = now[0].points, &pole = before[2].points;
          ASSERT_EQ(strip.size(), 4u);
          ASSERT_EQ(pole.size(), 4u);
          EXPECT_EQ(strip[0], speed > 0 ? pole[3] : pole[0])
              << "tick " << n << " speed " << speed;
        }
      }
    }
  }
}

TEST_F(Commandes, MagnetOrFieldInTheTick) {
  volt1_selected = volt2_selected = volt3_selected = true;
  delta_teta = 0.02f;
  auto calls = Journal([&] { Tick(); });
  ASSERT_EQ(calls.size(), 6u + 5u + 3u);
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(calls[i].kind, pf::Draw::FillRgn);
  EXPECT_EQ(calls[8].kind, pf::Draw::Ellipse); // the hub over the magnet
  for (int i = 11; i < 14; i++)
    EXPECT_TRUE(EstPointDeTrace(calls[i]));

  champs_selected = true;
  calls = Journal([&] { Tick(); });
  ASSERT_EQ(calls.size(), 5u + 72u + 3u);
  EXPECT_EQ(calls[2].kind, pf::Draw::Ellipse);
  for (size_t i = 5; i < 77; i++)
    EXPECT_EQ(calls[i].pen_width, 3);
  EXPECT_EQ(calls[77].points[0].x, 462);
}

TEST_F(Commandes, RotorClicksWipeTheDisc) {
  auto calls = Journal([&] { Gauche(CENTRE_X, CENTRE_Y); });
  EXPECT_TRUE(champs_selected);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, pf::Draw::Ellipse);
  EXPECT_EQ(calls[0].points, Points({{153, 183}, {367, 397}}));
  EXPECT_EQ(calls[0].brush_colour, RGB(0, 200, 200));
  EXPECT_EQ(calls[0].pen_colour, RGB(0, 200, 200));
  EXPECT_EQ(calls[0].pen_width, 3);

  // A second left click wipes again.
  EXPECT_EQ(Journal([&] { Gauche(CENTRE_X, CENTRE_Y); }).size(), 1u);

  // The right click mends the coils' innermost turns: 25 + 25 + 23 turns.
  calls = Journal([&] { Droit(200, 250); });
  EXPECT_FALSE(champs_selected);
  ASSERT_EQ(calls.size(), 1u + 73u);
  EXPECT_EQ(calls[0].points, Points({{153, 183}, {367, 397}}));
  for (size_t i = 1; i < calls.size(); i++) {
    EXPECT_EQ(calls[i].pen_colour, RGB(255, 110, 0));
    EXPECT_EQ(calls[i].pen_width, 4);
  }
  EXPECT_EQ(calls[1].points, Points({{150, 240}, {150, 340}}));
}

TEST_F(Commandes, PaintDrawsTheStaticSceneInOrder) {
  auto calls = Journal([&] { Peindre(); });
  std::vector<pf::DrawCall> scene;
  for (auto &c : calls)
    if (c.kind != pf::Draw::FillRect) // the background erase
      scene.push_back(c);
  // Panel, 3 x 3 cable strokes, 3 x (disc, V), 73 turns, chart, wheel.
  ASSERT_EQ(scene.size(), 9u + 9u + 6u + 73u + 5u + 6u);
  for (int i = 0; i < 9; i++)
    EXPECT_EQ(scene[i].kind, pf::Draw::Text);
  EXPECT_EQ(scene[0].text, "Cliquer gauche (droit) sur la roue d'entrainement");
  EXPECT_EQ(scene[9].points, Points({{4, 376}, {152, 376}}));
  EXPECT_EQ(scene[18].kind, pf::Draw::Ellipse);
  EXPECT_EQ(scene[18].points, Points({{55, 351}, {105, 401}}));
  EXPECT_EQ(scene[23].text, "V");
  EXPECT_EQ(scene[24].pen_colour, RGB(255, 110, 0));
  EXPECT_EQ(scene[97].kind, pf::Draw::Rectangle);
  EXPECT_EQ(scene[102].points, Points({{101, 430}, {201, 530}}));
  // Neither the rotor nor any voltage point.
  for (auto &c : scene) {
    EXPECT_NE(c.kind, pf::Draw::FillRgn);
    EXPECT_FALSE(EstPointDeTrace(c));
  }
  // Each disc covers the middle of its cable.
  EXPECT_EQ(Pixel(60, 376), BLANC);
  EXPECT_EQ(Pixel(10, 376), NOIR);
}

TEST_F(Commandes, SweepAcrossTheChart) {
  Gauche(80, 376); // voltmeter 1
  Gauche(ROUE_X, ROUE_Y, 5);
  auto point = [&](const std::vector<pf::DrawCall> &calls) {
    for (auto &c : calls)
      if (EstPointDeTrace(c))
        return c.points[0];
    return POINT{-1, -1};
  };
  EXPECT_EQ(point(Journal([&] { Tick(); })).x, 461);
  Tick(348);
  EXPECT_EQ(point(Journal([&] { Tick(); })).x, 810);
  auto calls = Journal([&] { Tick(); });
  EXPECT_EQ(point(calls).x, 460);
  bool wiped = false;
  for (auto &c : calls)
    wiped |= c.kind == pf::Draw::Rectangle;
  EXPECT_TRUE(wiped);
  EXPECT_EQ(Pixel(700, 120), BLANC);

  // A paint empties the chart but the sweep goes on where it was.
  Tick(100);
  Peindre();
  EXPECT_EQ(t, 100);
  EXPECT_EQ(point(Journal([&] { Tick(); })).x, 561);
  // Clearing the voltmeter stops new points.
  Droit(80, 376);
  EXPECT_EQ(point(Journal([&] { Tick(); })).x, -1);
  EXPECT_EQ(t, 102);
}

// After hundreds of ticks the rotor and the wheel show only what the last
// two ticks drew, as on a freshly painted window, but for a very few single
// pixels of the magnet's corners, whose truncated vertices jump by a pixel
// from one angle to the next.
TEST_F(Commandes, NoTraceLeftOverHundredsOfTicks) {
  struct {
    int clicks; // left (negative: right) clicks on the wheel
    bool champ;
    int ticks;
  } cases[] = {{11, false, 400}, {-4, false, 333}, {11, true, 400},
               {-7, true, 250},  {3, false, 600},  {-11, true, 700}};
  for (auto &c : cases) {
    teta = old_teta = delta_teta = 0;
    champs_selected = false;
    Peindre();
    if (c.clicks > 0)
      Gauche(ROUE_X, ROUE_Y, c.clicks);
    else
      Droit(ROUE_X, ROUE_Y, -c.clicks);
    if (c.champ)
      Gauche(CENTRE_X, CENTRE_Y);
    Tick(c.ticks - 2);
    float avant = teta; // the angle the last two ticks start from
    Tick(2);
    int w, h;
    std::vector<uint32_t> longue = Image(&w, &h);

    // The same two ticks on a freshly painted window.
    Peindre();
    teta = avant;
    old_teta = avant - delta_teta;
    Tick(2);
    std::vector<uint32_t> fraiche = Image(&w, &h);
    ASSERT_EQ(longue.size(), fraiche.size());

    int traces = 0, pointes = 0;
    for (int y = 175; y < 540; y++)
      for (int x = 95; x < 370; x++) {
        double r = hypot(x - CENTRE_X, y - CENTRE_Y);
        if (!(r < 106 || hypot(x - 151, y - 480) < 48))
          continue;
        if (longue[y * w + x] == fraiche[y * w + x])
          continue;
        uint32_t p = longue[y * w + x];
        bool coin = r >= 97 || (r >= 13 && r <= 17);
        if (!c.champ && coin && (p == ROUGE || p == BLEU))
          pointes++;
        else
          traces++;
      }
    EXPECT_EQ(traces, 0) << c.clicks << " clicks, champ " << c.champ;
    EXPECT_LE(pointes, 5) << c.clicks << " clicks";
  }
}

} // namespace
