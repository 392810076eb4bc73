// The torque-speed chart: the pixel store, the brake-level line moving over
// a plot, the reset button and repaints.
#include "moteur_test.h"
#include "palette_moteur.h"
#include "primitives.h"

namespace {

const uint32_t TRAINEE = 0x9B9B00; // trail colour, yellow_pen_fonce_3

class Graphique : public Moteur {
protected:
  // Trail dots over rows 169..178 of the chart, as a plot would leave,
  // clear of the axis row.
  void Trace() {
    Dessine([](HDC dc) {
      SelectObject(dc, yellow_pen_fonce_3);
      for (int x = 480; x < 800; x += 7)
        CreatePoint(dc, x, 170 + (x / 7) % 8);
    });
  }
  // The chart area's pixels.
  static std::vector<uint32_t> Graphe() {
    std::vector<uint32_t> g;
    for (int y = 0; y < 360; y++)
      for (int x = 455; x < Largeur(); x++)
        g.push_back(Pixel(x, y));
    return g;
  }
  // Pixels of `a` and `b` that differ outside row `sauf`.
  static int Differences(const std::vector<uint32_t> &a,
                         const std::vector<uint32_t> &b, int sauf = -1) {
    int n = 0;
    for (int y = 0; y < 360; y++)
      for (int x = 455; x < Largeur(); x++) {
        size_t i = (size_t)y * (Largeur() - 455) + (x - 455);
        n += y != sauf && a[i] != b[i];
      }
    return n;
  }
  // Whether row y is black from x = 460 to the window's right edge (the part
  // of the line inside the client area).
  static bool Ligne(int y) {
    return Compte(NOIR, 460, y, Largeur(), y + 1) == Largeur() - 460;
  }
};

TEST_F(Graphique, StoreSavesTheRowOfTheLevel) {
  struct Cas {
    double niveau;
    int rangee;
  } cas[] = {{2.0, 178}, {1.9, 178}, {-0.5, 180}, {0.0, 180}};
  Trace();
  for (const Cas &c : cas) {
    Dessine([&](HDC dc) { PixelstockRempli(dc, c.niveau); });
    for (int i = 0; i < 350; i++) {
      ASSERT_EQ(pixelstock[i].x, 460 + i);
      ASSERT_EQ(pixelstock[i].y, c.rangee) << c.niveau;
      if (460 + i < Largeur()) {
        ASSERT_EQ(Pixel_de(pixelstock[i].colour), Pixel(460 + i, c.rangee));
      }
    }
  }
}

// The line moves over the plot without damaging it: each move puts back
// exactly the row it covered.
TEST_F(Graphique, BrakeLineMovesOverThePlotWithoutDamagingIt) {
  Trace();
  const std::vector<uint32_t> plot = Graphe();
  ASSERT_GT(Compte(TRAINEE, 460, 178, Largeur(), 179), 3);

  Gauche(FREIN_X, FREIN_Y); // 0.5: row 178
  EXPECT_TRUE(Ligne(178));
  EXPECT_EQ(Differences(Graphe(), plot, 178), 0);
  Gauche(FREIN_X, FREIN_Y, 2); // 1.5: row 174
  EXPECT_TRUE(Ligne(174));
  EXPECT_EQ(Differences(Graphe(), plot, 174), 0);
  Droit(FREIN_X, FREIN_Y, 3); // back to 0: row 180, the axis
  EXPECT_EQ(frein, 0.0);
  EXPECT_EQ(Differences(Graphe(), plot), 0);
  // At the same level again nothing changes.
  Droit(FREIN_X, FREIN_Y);
  EXPECT_EQ(Differences(Graphe(), plot), 0);
}

// Raised from 0 to 0.5, the line leaves the axis row as it was.
TEST_F(Graphique, FromTheAxisToRow178) {
  Gauche(FREIN_X, FREIN_Y);
  Droit(FREIN_X, FREIN_Y);
  const std::vector<uint32_t> axe = Graphe();
  EXPECT_TRUE(Ligne(180));
  Gauche(FREIN_X, FREIN_Y);
  EXPECT_TRUE(Ligne(178));
  EXPECT_TRUE(Ligne(180));
  EXPECT_EQ(Differences(Graphe(), axe, 178), 0);
}

// A dot drawn on the line after it was placed goes from that row when the
// line moves on, and stays on the rows around it.
TEST_F(Graphique, DotOnTheLineLeavesItsRowWithTheLine) {
  Gauche(FREIN_X, FREIN_Y); // row 178
  Dessine([](HDC dc) {
    SelectObject(dc, yellow_pen_fonce_3);
    CreatePoint(dc, 600, 178);
  });
  ASSERT_EQ(Pixel(600, 178), TRAINEE);
  Gauche(FREIN_X, FREIN_Y); // row 176
  EXPECT_EQ(Pixel(600, 178), BLANC);
  EXPECT_EQ(Pixel(600, 177), TRAINEE);
  EXPECT_EQ(Pixel(600, 179), TRAINEE);
}

// The first brake click writes back only what lies under the line: nothing
// outside the chart row.
TEST_F(Graphique, FirstBrakeClickPutsBackOnlyTheChartRow) {
  auto calls = Journal([&] { Gauche(FREIN_X, FREIN_Y); });
  int ecritures = 0;
  for (auto &c : calls)
    if (c.kind == pf::Draw::SetPixel) {
      ecritures++;
      EXPECT_EQ(c.points[0].y, 180);
      EXPECT_GE(c.points[0].x, 460);
      EXPECT_LT(c.points[0].x, 810);
    }
  EXPECT_EQ(ecritures, 350);
  // The axis row came back black under where the line was.
  EXPECT_TRUE(Ligne(180));
}

// The reset clears the plot and redraws the line at its level; the next
// brake click then puts back the cleared row, not the old plot.
TEST_F(Graphique, ResetClearsThePlotForGood) {
  Trace();
  Gauche(FREIN_X, FREIN_Y, 4); // 2.0: row 172, over the plot
  ASSERT_GT(Compte(TRAINEE, 460, 5, Largeur(), 355), 50);
  Gauche(RAZ_X, RAZ_Y);
  EXPECT_EQ(Compte(TRAINEE, 455, 0, Largeur(), 360), 0);
  EXPECT_TRUE(Ligne(172));
  // The same as a fresh chart with the line on it.
  const std::vector<uint32_t> vide = Graphe();
  Dessine([](HDC dc) {
    CreateAxe(dc);
    LigneFrein(dc);
  });
  EXPECT_EQ(Differences(Graphe(), vide), 0);

  Gauche(FREIN_X, FREIN_Y); // 2.5: row 170
  EXPECT_TRUE(Ligne(170));
  EXPECT_EQ(Compte(TRAINEE, 455, 0, Largeur(), 360), 0);
  EXPECT_EQ(Compte(NOIR, 461, 172, Largeur(), 173), 0);
  Droit(FREIN_X, FREIN_Y, 5);
  EXPECT_EQ(Compte(TRAINEE, 455, 0, Largeur(), 360), 0);
  EXPECT_TRUE(Ligne(180));
}

// A repaint clears the plot, shows the line at the brake's level, and the
// next brake click finds the cleared row in the store.
TEST_F(Graphique, RepaintShowsTheBrakeLevel) {
  Trace();
  Gauche(FREIN_X, FREIN_Y, 4); // row 172, over the plot
  Repeindre();
  EXPECT_EQ(Compte(TRAINEE, 455, 0, Largeur(), 360), 0);
  EXPECT_TRUE(Ligne(172));
  Gauche(FREIN_X, FREIN_Y); // row 170
  EXPECT_TRUE(Ligne(170));
  EXPECT_EQ(Compte(NOIR, 461, 172, Largeur(), 173), 0);
  EXPECT_EQ(Compte(TRAINEE, 455, 0, Largeur(), 360), 0);
}

// A repaint of part of the chart keeps the plot outside it, the line whole,
// and the store true on both sides: moving the line afterwards puts back
// the old plot outside the repainted part and white inside it.
TEST_F(Graphique, PartialRepaintKeepsTheStoreTrue) {
  Trace();
  const std::vector<uint32_t> avant = Graphe();
  Gauche(FREIN_X, FREIN_Y); // row 178
  RECT r = {600, 100, Largeur(), 250};
  InvalidateRect(hwnd, &r, TRUE);
  UpdateWindow(hwnd);
  EXPECT_TRUE(Ligne(178));
  EXPECT_EQ(Compte(TRAINEE, 600, 100, Largeur(), 250), 0);
  EXPECT_GT(Compte(TRAINEE, 460, 100, 595, 250), 10);
  Gauche(FREIN_X, FREIN_Y); // row 176
  EXPECT_TRUE(Ligne(176));
  int faux = 0;
  for (int x = 460; x < Largeur(); x++) {
    uint32_t attendu =
        x < 600 ? avant[(size_t)178 * (Largeur() - 455) + (x - 455)] : BLANC;
    faux += Pixel(x, 178) != attendu;
  }
  EXPECT_EQ(faux, 0);
  EXPECT_GT(Compte(TRAINEE, 460, 178, 600, 179), 1);
}

} // namespace
