// The two strokes, the coils and the rotor-disc wipe.
#include "bobines.h"
#include "fenetre_test.h"
#include "primitives.h"

namespace {

// The disc wipe with each program's background pen: 4 pixels wide in the
// motor, 3 in the generator.
class Primitives : public FenetreTest {
protected:
  HPEN fonds[2] = {CreatePen(PS_SOLID, 4, RGB(0, 200, 200)),
                   CreatePen(PS_SOLID, 3, RGB(0, 200, 200))};
  ~Primitives() override {
    for (HPEN p : fonds)
      DeleteObject(p);
  }
};

TEST_F(Primitives, PointIsAZeroLengthStrokeLikeALineToItself) {
  auto point = Dessin([](HDC dc) {
    SelectObject(dc, black_pen_10);
    CreatePoint(dc, 700, 450);
  });
  ASSERT_EQ(point.size(), 1u);
  EXPECT_EQ(point[0].kind, pf::Draw::Polyline);
  EXPECT_EQ(point[0].points, (Points{{700, 450}, {700, 450}}));
  auto ligne = Dessin([](HDC dc) {
    SelectObject(dc, black_pen_10);
    CreateLine(dc, 700, 450, 700, 450);
  });
  ASSERT_EQ(ligne.size(), 1u);
  EXPECT_EQ(ligne[0].points, point[0].points);
  EXPECT_EQ(ligne[0].pen_width, 10);
}

// A dot shows as a round spot about as wide as the pen.
TEST_F(Primitives, DotIsAsWideAsThePen) {
  Dessine([](HDC dc) {
    SelectObject(dc, black_pen_10);
    CreatePoint(dc, 700, 450);
    SelectObject(dc, red_pen_3);
    CreatePoint(dc, 650, 450);
  });
  int large = 0, petit = 0;
  for (int x = 680; x < 720; x++)
    large += Pixel(x, 450) == NOIR;
  for (int x = 640; x < 660; x++)
    petit += Pixel(x, 450) == ROUGE;
  EXPECT_GE(large, 9);
  EXPECT_LE(large, 11);
  EXPECT_GE(petit, 2);
  EXPECT_LE(petit, 4);
}

struct Spire {
  int bobine, distance;
  POINT p1, p2;
};

// Each coil's turns with their end points: the worked examples, every
// turn's count and pen, and coil 3 mirroring coil 2 about the centre's row.
TEST_F(Primitives, CoilsHaveTheirTurnsAtTheRightPlaces) {
  std::vector<pf::DrawCall> bobines[3] = {
      Dessin(CreateBobine1), Dessin(CreateBobine2), Dessin(CreateBobine3)};
  ASSERT_EQ(bobines[0].size(), 25u);
  ASSERT_EQ(bobines[1].size(), 25u);
  ASSERT_EQ(bobines[2].size(), 23u);
  for (auto &b : bobines)
    for (auto &c : b) {
      EXPECT_EQ(c.kind, pf::Draw::Polyline);
      EXPECT_EQ(c.pen_colour, RGB(255, 110, 0));
      EXPECT_EQ(c.pen_width, 4);
    }
  const Spire exemples[] = {
      {1, 110, {150, 240}, {150, 340}}, {1, 254, {6, 240}, {6, 340}},
      {2, 110, {358, 360}, {271, 410}}, {2, 116, {361, 365}, {274, 415}},
      {2, 254, {430, 484}, {343, 534}}, {3, 110, {358, 220}, {271, 170}},
      {3, 116, {361, 215}, {274, 165}}, {3, 242, {424, 106}, {337, 56}},
  };
  for (const Spire &s : exemples) {
    const pf::DrawCall &c = bobines[s.bobine - 1][(s.distance - 110) / 6];
    EXPECT_EQ(c.points, (Points{s.p1, s.p2}))
        << "coil " << s.bobine << " at " << s.distance;
  }
  for (int k = 0; k < 23; k++) {
    const Points &deux = bobines[1][k].points, &trois = bobines[2][k].points;
    for (int i = 0; i < 2; i++) {
      EXPECT_EQ(trois[i].x, deux[i].x) << k;
      EXPECT_EQ(trois[i].y, 2 * CENTRE_Y - deux[i].y) << k;
    }
  }
  // Neighbouring turns of coil 2: x moves by 3, y by 5 or 6.
  for (int k = 1; k < 25; k++) {
    EXPECT_EQ(bobines[1][k].points[0].x - bobines[1][k - 1].points[0].x, 3);
    int dy = bobines[1][k].points[0].y - bobines[1][k - 1].points[0].y;
    EXPECT_TRUE(dy == 5 || dy == 6) << k;
  }
}

// A single turn uses whatever pen is selected.
TEST_F(Primitives, TurnsKeepTheCurrentPen) {
  auto calls = Dessin([](HDC dc) {
    SelectObject(dc, blue_pen_3);
    CreateSpire1(110, dc);
    CreateSpire2(128, dc);
    CreateSpire3(110, dc);
  });
  ASSERT_EQ(calls.size(), 3u);
  for (auto &c : calls)
    EXPECT_EQ(c.pen_colour, RGB(0, 0, 255));
  EXPECT_EQ(calls[1].points[0].y, 375);
}

// Coil 3's places at 248 and 254 stay empty, where coil 2 has turns.
TEST_F(Primitives, CoilThreeStopsAt242) {
  Dessine([](HDC dc) {
    CreateBobine2(dc);
    CreateBobine3(dc);
  });
  // Middle of coil 3's axis at 248 and 254: d/2 right of the centre and
  // d*sin(60) above it; coil 2's is the mirror below.
  for (int d : {248, 254}) {
    int x = CENTRE_X + d / 2, y = CENTRE_Y - (int)(d * 0.8660254037844386);
    EXPECT_NE(Pixel(x, y), CUIVRE) << d;
    EXPECT_EQ(Pixel(x, 2 * CENTRE_Y - y), CUIVRE) << d;
  }
  int x = CENTRE_X + 242 / 2, y = CENTRE_Y - (int)(242 * 0.8660254037844386);
  EXPECT_EQ(Pixel(x, y), CUIVRE);
}

TEST_F(Primitives, DiscWipeFillsTheRotorDiscAndLeavesItsPenSelected) {
  for (int largeur : {4, 3}) {
    HPEN fond = fonds[largeur == 4 ? 0 : 1];
    auto calls = Dessin([&](HDC dc) {
      CentralPaint(dc, RAYON_ROTOR, fond);
      CreateLine(dc, 600, 450, 650, 450);
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, pf::Draw::Ellipse);
    EXPECT_EQ(calls[0].points, (Points{{153, 183}, {367, 397}}));
    EXPECT_EQ(calls[0].brush_colour, RGB(0, 200, 200));
    EXPECT_EQ(calls[0].pen_colour, RGB(0, 200, 200));
    EXPECT_EQ(calls[0].pen_width, largeur);
    // The line after it comes out in the background colour.
    EXPECT_EQ(calls[1].pen_colour, RGB(0, 200, 200));
    EXPECT_EQ(calls[1].pen_width, largeur);
  }
}

// The wipe blanks the disc, bites into the innermost turns, and redrawing
// the three coils makes the stator whole again.
TEST_F(Primitives, DiscWipeBitesTheInnermostTurns) {
  // Copper near the disc: the middles of the three innermost turns.
  auto cuivre = [&] {
    return Compte(CUIVRE, 140, 270, 160, 310) +
           Compte(CUIVRE, 300, 360, 330, 400) +
           Compte(CUIVRE, 300, 180, 330, 220);
  };
  for (HPEN fond : fonds) {
    Dessine([](HDC dc) {
      SelectObject(dc, red_brush);
      Rectangle(dc, 190, 220, 330, 360); // inside the disc
      CreateBobine1(dc);
      CreateBobine2(dc);
      CreateBobine3(dc);
    });
    int entier = cuivre();
    Dessine([&](HDC dc) { CentralPaint(dc, RAYON_ROTOR, fond); });
    EXPECT_EQ(Compte(ROUGE, 153, 183, 367, 397), 0);
    EXPECT_EQ(Pixel(CENTRE_X, CENTRE_Y), FOND);
    EXPECT_EQ(Pixel(CENTRE_X - 80, CENTRE_Y), FOND);
    // The motor's 4-pixel pen bites into the turns; the generator's 3-pixel
    // one may only just touch them.
    if (fond == fonds[0])
      EXPECT_LT(cuivre(), entier);
    else
      EXPECT_LE(cuivre(), entier);
    Dessine([&](HDC dc) {
      CentralPaint(dc, RAYON_ROTOR, fond);
      CreateBobine1(dc);
      CreateBobine2(dc);
      CreateBobine3(dc);
    });
    EXPECT_EQ(cuivre(), entier);
  }
}

} // namespace
