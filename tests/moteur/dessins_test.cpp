// The motor's own drawings, from the log of drawing calls: supply panel,
// brake, field arrows, Laplace forces, chart frame, and its magnet.
#include "alim_frein.h"
#include "champs.h"
#include "force_laplace.h"
#include "moteur_test.h"
#include "palette_moteur.h"
#include "tick.h"

namespace {

class Dessins : public Moteur {};

const float PI_F = (float)3.141592653589793;

// The strokes of a log as point lists.
std::vector<Points> Traits(const std::vector<pf::DrawCall> &calls) {
  std::vector<Points> t;
  for (auto &c : calls)
    if (c.kind == pf::Draw::Polyline)
      t.push_back(c.points);
  return t;
}

struct Fleche {
  const char *nom;
  std::function<void(HDC)> dessin;
  std::vector<Points> traits; // shaft, barb, barb
};

// The new arrow is the last three strokes; the erase before it redraws the
// arrow of the old value with a background pen at least as wide.
TEST_F(Dessins, ArrowWorkedExamples) {
  const float pi_2 = (float)1.5707963267948966;
  const Fleche fleches[] = {
      {"coil, angle 0",
       [](HDC dc) { VecteurChamps(dc, 0, 0, 0.0f, 77, 5.0, blue_pen_3); },
       {{{367, 290}, {337, 290}},
        {{367, 290}, {347, 285}},
        {{367, 290}, {347, 295}}}},
      {"coil, angle pi as a float",
       [](HDC dc) { VecteurChamps(dc, 0, 0, PI_F, 77, 5.0, blue_pen_3); },
       {{{214, 290}, {184, 290}},
        {{214, 290}, {193, 294}},
        {{214, 290}, {194, 285}}}},
      {"coil, no flux: a dot at the base",
       [](HDC dc) { VecteurChamps(dc, 1, 0, 0.0f, 77, 0.0, blue_pen_3); },
       {{{337, 290}, {337, 290}},
        {{337, 290}, {337, 290}},
        {{337, 290}, {337, 290}}}},
      {"coil, phase across the axis: a bar through the base",
       [&](HDC dc) { VecteurChamps(dc, pi_2, 0, 0.0f, 77, 5.0, blue_pen_3); },
       // cos(a - c) is -4.4e-8 for pi/2 as a float, and the tip truncates to
       // one pixel short of the base.
       {{{336, 290}, {337, 290}},
        {{336, 290}, {336, 285}},
        {{336, 290}, {336, 295}}}},
      {"resultant, teta 0",
       [](HDC dc) { ChampsResultant(dc, 0, 0, 5.0); },
       {{{320, 290}, {260, 290}},
        {{320, 290}, {290, 285}},
        {{320, 290}, {290, 295}}}},
      {"resultant, teta pi/2 as a float",
       [&](HDC dc) { ChampsResultant(dc, pi_2, 0, 5.0); },
       {{{260, 349}, {260, 290}},
        {{260, 349}, {264, 320}},
        {{260, 349}, {255, 319}}}},
      {"resultant, no flux",
       [](HDC dc) { ChampsResultant(dc, 1, 0, 0.0); },
       {{{260, 290}, {260, 290}},
        {{260, 290}, {260, 290}},
        {{260, 290}, {260, 290}}}},
      {"force, torque 10",
       [](HDC dc) { ForceLaplace(dc, 0, 0, 0, 10); },
       {{{358, 280}, {358, 290}},
        {{358, 280}, {363, 285}},
        {{358, 280}, {353, 285}}}},
      {"force, torque -10",
       [](HDC dc) { ForceLaplace(dc, 0, 0, 0, -10); },
       {{{358, 300}, {358, 290}},
        {{358, 300}, {363, 295}},
        {{358, 300}, {353, 295}}}},
      {"force, torque 0: a radial bar",
       [](HDC dc) { ForceLaplace(dc, 0, 0, 2.5f, 0); },
       {{{358, 290}, {358, 290}},
        {{358, 290}, {363, 290}},
        {{358, 290}, {353, 290}}}},
  };
  for (const Fleche &f : fleches) {
    auto calls = Dessin(f.dessin);
    auto traits = Traits(calls);
    ASSERT_EQ(traits.size(), 6u) << f.nom;
    EXPECT_EQ(std::vector<Points>(traits.begin() + 3, traits.end()), f.traits)
        << f.nom;
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(calls[i].pen_colour, RGB(0, 200, 200)) << f.nom;
      EXPECT_GT(calls[i].pen_width, calls[3 + i].pen_width) << f.nom;
    }
  }
}

TEST_F(Dessins, ArrowPensAndTheEraseAtTheOldValue) {
  auto coil = Dessin(
      [](HDC dc) { VecteurChamps(dc, 0.0f, PI_F, 0.0f, 77, 5.0, red_pen_3); });
  ASSERT_EQ(coil.size(), 6u);
  EXPECT_EQ(coil[0].pen_width, 4);
  EXPECT_EQ(coil[3].pen_colour, RGB(255, 0, 0));
  EXPECT_EQ(coil[3].pen_width, 3);
  // The old phase pi points the arrow the other way: tip at 77 - 30.
  EXPECT_EQ(coil[0].points, (Points{{307, 290}, {337, 290}}));

  auto res = Dessin([](HDC dc) { ChampsResultant(dc, 0.0f, PI_F, 5.0); });
  ASSERT_EQ(res.size(), 6u);
  EXPECT_EQ(res[0].points[0], (POINT{201, 290})); // 60 cos(pi) is -59.99...
  EXPECT_EQ(res[3].pen_colour, RGB(0, 0, 0));
  EXPECT_EQ(res[3].pen_width, 3);

  auto force = Dessin([](HDC dc) { ForceLaplace(dc, 0, PI_F, 0, 10); });
  ASSERT_EQ(force.size(), 6u);
  EXPECT_EQ(force[0].pen_width, 10);
  EXPECT_EQ(force[0].points[1], (POINT{163, 290})); // base at angle pi
  EXPECT_EQ(force[3].pen_colour, RGB(255, 255, 0));
  // teta plays no part.
  auto autre = Dessin([](HDC dc) { ForceLaplace(dc, 0, PI_F, 1.7f, 10); });
  EXPECT_EQ(Traits(autre), Traits(force));
}

// The start-up picture of the motor's magnet: alpha 0 drawn at -pi/6
// narrowed to a float.
TEST_F(Dessins, MagnetStartUpPicture) {
  float a = (float)(0.0 - 0.5235987755982988);
  auto f = Dessin([&](HDC dc) { AimantTourne(dc, a, a, 0.0f, AIMANT); });
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].kind, pf::Draw::FillRgn);
  EXPECT_EQ(f[0].points,
            (Points{{343, 259}, {267, 302}, {253, 278}, {328, 234}}));
  EXPECT_EQ(f[1].kind, pf::Draw::FillRgn);
  EXPECT_EQ(f[1].points,
            (Points{{267, 302}, {192, 346}, {177, 321}, {253, 278}}));
}

TEST_F(Dessins, SupplyPanel) {
  for (bool on : {false, true}) {
    auto calls = Dessin([&](HDC dc) { CreateAlim(dc, on); });
    ASSERT_EQ(calls.size(), 9u);
    const std::vector<Points> lignes = {
        {{0, 10}, {460, 10}},    {{0, 20}, {460, 20}},   {{0, 30}, {460, 30}},
        {{430, 10}, {430, 484}}, {{336, 20}, {336, 56}}, {{60, 30}, {60, 200}},
        {{60, 200}, {6, 240}}};
    EXPECT_EQ(Traits(calls), lignes);
    for (int i = 0; i < 7; i++) {
      EXPECT_EQ(calls[i].pen_colour, RGB(0, 0, 0));
      EXPECT_EQ(calls[i].pen_width, 1);
    }
    EXPECT_EQ(calls[7].kind, pf::Draw::Rectangle);
    EXPECT_EQ(calls[7].points, (Points{{0, 0}, {50, 40}}));
    EXPECT_EQ(calls[7].brush_colour, RGB(255, 255, 255));
    EXPECT_EQ(calls[8].text, "ALIM");
    EXPECT_EQ(calls[8].points, (Points{{10, 15}}));
    EXPECT_EQ(calls[8].text_colour, on ? RGB(0, 255, 0) : RGB(255, 0, 0));
    EXPECT_EQ(calls[8].bk_colour, RGB(255, 255, 255));
  }
}

TEST_F(Dessins, Brake) {
  // In the paint it comes after the chart: black on grey, the box's outer
  // top edge meeting the rod at y 435.
  EXPECT_GT(Compte(NOIR, 240, 460, 280, 476), 20);
  EXPECT_EQ(Pixel(255, 436), 0xAAAAAAu);
  EXPECT_EQ(Pixel(237, 480), 0xAAAAAAu);

  auto seul = Dessin([](HDC dc) { Frein(dc, false, false); });
  const std::vector<Points> tiges = {{{255, 290}, {255, 435}},
                                     {{262, 294}, {-50, 668}}};
  ASSERT_EQ(seul.size(), 2u);
  EXPECT_EQ(Traits(seul), tiges);
  EXPECT_EQ(seul[0].pen_colour, RGB(100, 0, 100));
  EXPECT_EQ(seul[0].pen_width, 2);

  // With the box, the label takes the text colour left by what came before.
  auto boite = Dessin([](HDC dc) {
    SetTextColor(dc, RGB(0, 0, 255));
    Frein(dc, true, false);
  });
  ASSERT_EQ(boite.size(), 4u);
  EXPECT_EQ(boite[2].kind, pf::Draw::Rectangle);
  EXPECT_EQ(boite[2].points, (Points{{235, 440}, {275, 490}}));
  EXPECT_EQ(boite[2].pen_colour, RGB(170, 170, 170));
  EXPECT_EQ(boite[2].pen_width, 10);
  EXPECT_EQ(boite[2].brush_colour, RGB(170, 170, 170));
  EXPECT_EQ(boite[3].text, "Frein");
  EXPECT_EQ(boite[3].points, (Points{{240, 460}}));
  EXPECT_EQ(boite[3].text_colour, RGB(0, 0, 255));
  EXPECT_EQ(boite[3].bk_colour, RGB(170, 170, 170));
}

// At a tick the rod and the lever are drawn inside the rotor disc and the
// reach of its widest pen alone; the context is as it was after them.
TEST_F(Dessins, BrakeInsideTheRotorOnly) {
  const uint32_t MARRON = 0x640064;
  Dessine([](HDC dc) {
    RECT bas = {0, 280, 300, 600};
    FillRect(dc, &bas, background_brush);
    Frein(dc, false, true);
    // The same pen and clip as before the brake.
    CreateLine(dc, 270, 420, 270, 430);
  });
  EXPECT_EQ(Pixel(255, 300), MARRON);
  EXPECT_EQ(Pixel(255, 402), MARRON);
  EXPECT_EQ(Pixel(255, 403), FOND);
  EXPECT_EQ(Pixel(255, 430), FOND);
  EXPECT_EQ(Compte(MARRON, 0, 403, 300, 600), 0);
  EXPECT_GT(Compte(MARRON, 150, 380, 260, 403), 10); // the lever
  EXPECT_EQ(Pixel(270, 425), NOIR);
}

TEST_F(Dessins, ChartFrame) {
  auto calls = Dessin(CreateAxe);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, pf::Draw::Rectangle);
  EXPECT_EQ(calls[0].points, (Points{{460, 5}, {810, 355}}));
  EXPECT_EQ(calls[0].pen_colour, RGB(255, 255, 255));
  EXPECT_EQ(calls[0].pen_width, 10);
  EXPECT_EQ(calls[0].brush_colour, RGB(255, 255, 255));
  EXPECT_EQ(calls[1].points, (Points{{460, 5}, {460, 355}}));
  EXPECT_EQ(calls[2].points, (Points{{455, 180}, {810, 180}}));
  EXPECT_EQ(calls[2].pen_width, 1);
  struct Texte {
    int x, y;
    std::string texte;
    COLORREF fond;
  } textes[] = {{465, 5, "Tu", RGB(255, 255, 255)},
                {780, 190, "n", RGB(255, 255, 255)},
                {740, 343, "R \xe0 Z", RGB(170, 170, 170)}};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(calls[3 + i].text, textes[i].texte);
    EXPECT_EQ(calls[3 + i].points, (Points{{textes[i].x, textes[i].y}}));
    EXPECT_EQ(calls[3 + i].text_colour, RGB(0, 0, 0));
    EXPECT_EQ(calls[3 + i].bk_colour, textes[i].fond);
  }
}

// The order of a tick's drawings with every display on: brake, coil
// vectors (without their middle ones), magnet, resultant, forces, points.
TEST_F(Dessins, TickDrawsInOrder) {
  Gauche(ALIM_X, ALIM_Y, 3);
  Gauche(ROTOR_X, ROTOR_Y);
  Gauche(GAUCHE_X, GAUCHE_Y);
  Gauche(HAUT_X, HAUT_Y);
  Gauche(BAS_X, BAS_Y);
  Tick(5000); // in step by now
  ASSERT_LT(delta_alpha, 0.0);
  auto calls = Journal([&] { Tick(); });
  std::string ordre;
  for (auto &c : calls) {
    if (c.kind == pf::Draw::FillRgn) {
      ordre += c.brush_colour == RGB(255, 0, 0)   ? 'N'
               : c.brush_colour == RGB(0, 0, 255) ? 'S'
                                                  : 'f';
      continue;
    }
    ASSERT_EQ(c.kind, pf::Draw::Polyline);
    switch (c.pen_colour) {
    case RGB(100, 0, 100):
      ordre += 'm';
      break; // brake
    case RGB(0, 200, 200):
      ordre += c.pen_width == 10 ? 'E' : 'e';
      break;
    case RGB(0, 0, 255):
      ordre += 'b';
      break;
    case RGB(0, 100, 0):
      ordre += 'g';
      break;
    case RGB(255, 0, 0):
      ordre += 'r';
      break;
    case RGB(0, 0, 0):
      ordre += 'k';
      break;
    case RGB(255, 255, 0):
      ordre += 'y';
      break;
    case RGB(155, 155, 0):
      ordre += 'o';
      break;
    default:
      ordre += '?';
    }
  }
  EXPECT_EQ(ordre, "mm"
                   "eeebbbeeebbb" // left coil: (0, 77), (pi, 77)
                   "eeegggeeeggg" // upper right
                   "eeerrreeerrr" // lower right
                   "ffNffS"       // magnet: strip, tip, pole, twice
                   "eeekkk"       // resultant
                   "EEEyyyEEEyyy" // forces, north then south
                   "ok");         // trail dot, current point
  // The left coil's second vector is at pi, offset +77: base at x 184.
  EXPECT_EQ(calls[11].points[1], (POINT{184, 290}));
}

} // namespace
