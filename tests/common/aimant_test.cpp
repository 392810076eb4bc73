// The rotating magnet: its quadrilaterals, fill order and brushes.
#include <math.h>

#include "aimant.h"
#include "fenetre_test.h"
#include "primitives.h"

namespace {

class Aimant : public FenetreTest {};

struct Remplissage {
  COLORREF brosse;
  Points sommets;
};

std::vector<Remplissage> Remplissages(const std::vector<pf::DrawCall> &calls) {
  std::vector<Remplissage> r;
  for (auto &c : calls) {
    EXPECT_EQ(c.kind, pf::Draw::FillRgn);
    r.push_back({c.brush_colour, c.points});
  }
  return r;
}

const COLORREF R = RGB(255, 0, 0), B = RGB(0, 0, 255), F = RGB(0, 200, 200);

// The two machines' magnets, with their poles at angle 0 and, for a step
// of +0.05 from -0.05 and of -0.05 from 0.05, their trailing strips and the
// bands inside the old tip edges.
struct Trainee {
  float ancien, pas;
  Points nord, pointe_nord, sud, pointe_sud;
};
struct Machine {
  const char *nom;
  DimensionsAimant aimant;
  Points nord_0, sud_0;
  Trainee trainees[2];
};
const Machine MACHINES[] = {
    {"motor",
     {89, 0.16534698176788384},
     {{347, 304}, {260, 305}, {260, 275}, {347, 276}},
     {{260, 305}, {173, 304}, {173, 276}, {260, 275}},
     {{-0.05f,
       0.05f,
       {{346, 271}, {347, 276}, {260, 275}, {260, 276}},
       {{348, 300}, {346, 271}, {341, 273}, {342, 299}},
       {{260, 304}, {174, 309}, {173, 304}, {260, 305}},
       {{174, 309}, {172, 280}, {178, 281}, {179, 307}}},
      {0.05f,
       -0.05f,
       {{346, 309}, {347, 304}, {260, 305}, {260, 304}},
       {{346, 309}, {348, 280}, {342, 281}, {341, 307}},
       {{260, 276}, {174, 271}, {173, 276}, {260, 275}},
       {{172, 300}, {174, 271}, {179, 273}, {178, 299}}}}},
    {"generator",
     {100, 0.15707963267948966},
     {{358, 305}, {260, 305}, {260, 275}, {358, 275}},
     {{260, 305}, {162, 305}, {162, 275}, {260, 275}},
     {{-0.05f,
       0.05f,
       {{357, 270}, {358, 275}, {260, 275}, {260, 276}},
       {{359, 300}, {357, 270}, {351, 271}, {353, 300}},
       {{260, 304}, {163, 310}, {162, 305}, {260, 305}},
       {{163, 310}, {161, 280}, {167, 280}, {169, 309}}},
      {0.05f,
       -0.05f,
       {{357, 310}, {358, 305}, {260, 305}, {260, 304}},
       {{357, 310}, {359, 280}, {353, 280}, {351, 309}},
       {{260, 276}, {163, 270}, {162, 275}, {260, 275}},
       {{161, 300}, {163, 270}, {169, 271}, {167, 300}}}}},
};

// At rest only the poles are filled, even when the angles differ.
TEST_F(Aimant, AtRestFillsOnlyThePoles) {
  for (const Machine &m : MACHINES)
    for (float ancien : {0.0f, 0.3f}) {
      auto f = Remplissages(Dessin(
          [&](HDC dc) { AimantTourne(dc, 0.0f, ancien, 0.0f, m.aimant); }));
      ASSERT_EQ(f.size(), 2u) << m.nom;
      EXPECT_EQ(f[0].brosse, R);
      EXPECT_EQ(f[0].sommets, m.nord_0) << m.nom;
      EXPECT_EQ(f[1].brosse, B);
      EXPECT_EQ(f[1].sommets, m.sud_0) << m.nom;
    }
}

TEST_F(Aimant, TrailingStripsFollowTheSignOfTheStep) {
  for (const Machine &m : MACHINES)
    for (const Trainee &c : m.trainees) {
      auto f = Remplissages(Dessin(
          [&](HDC dc) { AimantTourne(dc, 0.0f, c.ancien, c.pas, m.aimant); }));
      ASSERT_EQ(f.size(), 6u) << m.nom << " " << c.pas;
      // North strip, the band inside the old north tip edge, north pole,
      // then the same for the south pole.
      EXPECT_EQ(f[0].brosse, F);
      EXPECT_EQ(f[0].sommets, c.nord) << m.nom << " " << c.pas;
      EXPECT_EQ(f[1].brosse, F);
      EXPECT_EQ(f[1].sommets, c.pointe_nord) << m.nom << " " << c.pas;
      EXPECT_EQ(f[2].brosse, R);
      EXPECT_EQ(f[2].sommets, m.nord_0) << m.nom;
      EXPECT_EQ(f[3].brosse, F);
      EXPECT_EQ(f[3].sommets, c.sud) << m.nom << " " << c.pas;
      EXPECT_EQ(f[4].brosse, F);
      EXPECT_EQ(f[4].sommets, c.pointe_sud) << m.nom << " " << c.pas;
      EXPECT_EQ(f[5].brosse, B);
      EXPECT_EQ(f[5].sommets, m.sud_0) << m.nom;
    }
}

// Regions are freed, the selected pen and brush are left alone, and the
// whole magnet stays inside the rotor disc.
TEST_F(Aimant, FreesItsRegionsAndStaysInsideTheDisc) {
  for (const Machine &m : MACHINES) {
    int regions = pf::live_counts().regions;
    auto calls = Dessin([&](HDC dc) {
      SelectObject(dc, blue_pen_3);
      for (int i = 0; i < 200; i++)
        AimantTourne(dc, i * 0.05f, (i - 1) * 0.05f, 0.05f, m.aimant);
      Rectangle(dc, 600, 400, 610, 410);
    });
    EXPECT_EQ(pf::live_counts().regions, regions) << m.nom;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, pf::Draw::Rectangle);
    EXPECT_EQ(calls.back().pen_colour, RGB(0, 0, 255));
    EXPECT_EQ(calls.back().brush_colour, RGB(255, 255, 255));
    for (auto &c : calls)
      if (c.kind == pf::Draw::FillRgn)
        for (const POINT &p : c.points) {
          double dx = p.x - CENTRE_X, dy = p.y - CENTRE_Y;
          EXPECT_LE(dx * dx + dy * dy, RAYON_ROTOR * RAYON_ROTOR) << m.nom;
        }
  }
}

// Turning the magnet step by step leaves no red or blue behind it, not even
// on the tip circle, where the old tip edge stands out beyond the new one.
TEST_F(Aimant, TurningLeavesNoTraceInsideTheTips) {
  HPEN fond = CreatePen(PS_SOLID, 4, RGB(0, 200, 200));
  for (const Machine &m : MACHINES) {
    const double R = m.aimant.rayon, w = m.aimant.demi_angle;
    for (float pas : {0.01f, -0.013f, 0.0628f}) {
      Dessine([&](HDC dc) { CentralPaint(dc, RAYON_ROTOR, fond); });
      float a = 0;
      Dessine([&](HDC dc) {
        for (int i = 0; i < 300; i++) {
          AimantTourne(dc, a + pas, a, pas, m.aimant);
          a += pas;
        }
      });
      int reste = 0, pointes = 0;
      for (int y = 183; y < 397; y++)
        for (int x = 153; x < 367; x++) {
          uint32_t p = Pixel(x, y);
          if (p != ROUGE && p != BLEU)
            continue;
          // Distance across the final magnet's axis: the poles reach about
          // 15.6 pixels to either side, plus a pixel of truncation.
          double dx = x + 0.5 - CENTRE_X, dy = y + 0.5 - CENTRE_Y;
          double travers = -dx * sin(a) + dy * cos(a);
          if (fabs(travers) <= 17.5)
            continue;
          if (hypot(dx, dy) >= R * cos(w) - 1.5)
            pointes++;
          else
            reste++;
        }
      EXPECT_EQ(reste, 0) << m.nom << " " << pas;
      EXPECT_EQ(pointes, 0) << m.nom << " " << pas;
    }
  }
  DeleteObject(fond);
}

} // namespace
