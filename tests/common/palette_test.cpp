// The palette's colours and widths, as the drawing calls see them.
#include "fenetre_test.h"
#include "primitives.h"

namespace {

struct Stylo {
  const char *nom;
  HPEN *stylo;
  COLORREF couleur;
  int largeur;
};

class Palette : public FenetreTest {};

TEST_F(Palette, PensHaveTheirColourAndWidth) {
  const Stylo stylos[] = {
#ifdef PROGRAMME_MOTEUR
      {"green_pen_3", &green_pen_3, RGB(0, 100, 0), 3},
#else
      {"green_pen_3", &green_pen_3, RGB(0, 200, 0), 3},
#endif
      {"red_pen_3", &red_pen_3, RGB(255, 0, 0), 3},
      {"blue_pen_3", &blue_pen_3, RGB(0, 0, 255), 3},
#ifdef PROGRAMME_MOTEUR
      {"yellow_pen_3", &yellow_pen_3, RGB(255, 255, 0), 3},
      {"yellow_pen_fonce_3", &yellow_pen_fonce_3, RGB(155, 155, 0), 3},
#endif
      {"black_pen_10", &black_pen_10, RGB(0, 0, 0), 10},
      {"black_pen_1", &black_pen_1, RGB(0, 0, 0), 1},
#ifdef PROGRAMME_MOTEUR
      {"black_pen_3", &black_pen_3, RGB(0, 0, 0), 3},
#endif
      {"white_pen_10", &white_pen_10, RGB(255, 255, 255), 10},
      {"cuivre_pen_4", &cuivre_pen_4, RGB(255, 110, 0), 4},
#ifdef PROGRAMME_MOTEUR
      {"background_pen", &background_pen, RGB(0, 200, 200), 4},
      {"background_pen_10", &background_pen_10, RGB(0, 200, 200), 10},
      {"gray_pen_1", &gray_pen_1, RGB(170, 170, 170), 10},
      {"marron_pen_2", &marron_pen_2, RGB(100, 0, 100), 2},
#else
      {"background_pen", &background_pen, RGB(0, 200, 200), 3},
#endif
  };
  for (const Stylo &s : stylos) {
    ASSERT_NE(*s.stylo, (HPEN)NULL) << s.nom;
    auto calls = Dessin([&](HDC dc) {
      SelectObject(dc, *s.stylo);
      CreateLine(dc, 600, 400, 610, 400);
    });
    ASSERT_EQ(calls.size(), 1u) << s.nom;
    EXPECT_EQ(calls[0].pen_colour, s.couleur) << s.nom;
    EXPECT_EQ(calls[0].pen_width, s.largeur) << s.nom;
  }
}

TEST_F(Palette, BrushesHaveTheirColour) {
  struct Brosse {
    const char *nom;
    HBRUSH *brosse;
    COLORREF couleur;
  } brosses[] = {
      {"red_brush", &red_brush, RGB(255, 0, 0)},
      {"blue_brush", &blue_brush, RGB(0, 0, 255)},
      {"background_brush", &background_brush, RGB(0, 200, 200)},
#ifdef PROGRAMME_MOTEUR
      {"gray_brush", &gray_brush, RGB(170, 170, 170)},
#endif
  };
  for (const Brosse &b : brosses) {
    ASSERT_NE(*b.brosse, (HBRUSH)NULL) << b.nom;
    RECT r = {600, 400, 610, 410};
    auto calls = Dessin([&](HDC dc) { FillRect(dc, &r, *b.brosse); });
    ASSERT_EQ(calls.size(), 1u) << b.nom;
    EXPECT_EQ(calls[0].brush_colour, b.couleur) << b.nom;
  }
}

// The class brush exists before the window: the first paint shows the
// background colour where nothing is drawn, and a figure redrawn with the
// background pens leaves no trace on it.
TEST_F(Palette, BackgroundFromTheFirstPaintAndErasingLeavesNoTrace) {
#ifdef PROGRAMME_MOTEUR
  const int x0 = 80, y0 = 60, x1 = 140, y1 = 120; // empty in the motor
#else
  const int x0 = 600, y0 = 500, x1 = 700, y1 = 550; // empty in the generator
#endif
  EXPECT_EQ(Compte(FOND, x0, y0, x1, y1), (x1 - x0) * (y1 - y0));
  Dessine([&](HDC dc) {
    SelectObject(dc, red_pen_3);
    CreateLine(dc, x0 + 10, y0 + 10, x1 - 10, y1 - 10);
  });
  EXPECT_GT(Compte(ROUGE, x0, y0, x1, y1), 0);
  Dessine([&](HDC dc) {
    SelectObject(dc, background_pen);
    CreateLine(dc, x0 + 10, y0 + 10, x1 - 10, y1 - 10);
  });
  EXPECT_EQ(Compte(FOND, x0, y0, x1, y1), (x1 - x0) * (y1 - y0));
}

} // namespace
