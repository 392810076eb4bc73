// The mouse commands: supply steps, brake, display flags, hit regions.
#include "moteur_test.h"

// The window that the shared fixture opens: the motor's.
const char *const TITRE_FENETRE = TITRE;

namespace {

class Commandes : public Moteur {};

TEST_F(Commandes, SupplyStepsAndClamp) {
  // n left clicks from rest: n steps, the supply on.
  double attendu = 0;
  for (int n = 1; n <= 10; n++) {
    Gauche(ALIM_X, ALIM_Y);
    attendu -= PAS;
    EXPECT_EQ(flux_max, 5.0) << n;
    EXPECT_EQ(delta_teta, attendu) << n;
  }
  // Ten steps lie just above the limit and are not clamped.
  EXPECT_EQ(delta_teta, -0.06283185307179585);
  for (int n = 11; n <= 13; n++) {
    Gauche(ALIM_X, ALIM_Y);
    EXPECT_EQ(delta_teta, -0.06283185307179587) << n;
  }
  // From the clamp, ten right clicks leave a tiny negative step: still on.
  Droit(ALIM_X, ALIM_Y, 10);
  EXPECT_LT(delta_teta, 0.0);
  EXPECT_NEAR(delta_teta, -1.2e-17, 0.5e-17);
  EXPECT_EQ(flux_max, 5.0);
  Droit(ALIM_X, ALIM_Y);
  EXPECT_EQ(delta_teta, 0.0);
  EXPECT_EQ(flux_max, 0.0);
  // Further right clicks keep it off.
  Droit(ALIM_X, ALIM_Y);
  EXPECT_EQ(delta_teta, 0.0);
  EXPECT_EQ(flux_max, 0.0);
}

TEST_F(Commandes, NRightClicksUndoNLeftClicks) {
  for (int n = 1; n <= 10; n++) {
    EtatAuDepart();
    Gauche(ALIM_X, ALIM_Y, n);
    Droit(ALIM_X, ALIM_Y, n - 1);
    EXPECT_EQ(flux_max, 5.0) << n;
    EXPECT_LT(delta_teta, 0.0) << n;
    Droit(ALIM_X, ALIM_Y);
    EXPECT_EQ(flux_max, 0.0) << n;
    EXPECT_EQ(delta_teta, 0.0) << n;
  }
}

TEST_F(Commandes, BrakeStepsAndFloor) {
  Droit(FREIN_X, FREIN_Y); // already at 0
  EXPECT_EQ(frein, 0.0);
  EXPECT_EQ(frein_ordonnee, 0.0);
  Gauche(FREIN_X, FREIN_Y, 3);
  EXPECT_EQ(frein, 1.5);
  EXPECT_EQ(frein_ordonnee, 6.0);
  Droit(FREIN_X, FREIN_Y, 2);
  EXPECT_EQ(frein, 0.5);
  Droit(FREIN_X, FREIN_Y);
  EXPECT_EQ(frein, 0.0);
  EXPECT_EQ(frein_ordonnee, 0.0);
  // No upper limit.
  Gauche(FREIN_X, FREIN_Y, 100);
  EXPECT_EQ(frein, 50.0);
  EXPECT_EQ(frein_ordonnee, 200.0);
}

TEST_F(Commandes, DisplayFlagsSetByLeftClearedByRight) {
  struct Cas {
    int x, y;
    bool *drapeau;
  } cas[] = {{ROTOR_X, ROTOR_Y, &champs_resultant_selected},
             {GAUCHE_X, GAUCHE_Y, &bobine1_selected},
             {HAUT_X, HAUT_Y, &bobine2_selected},
             {BAS_X, BAS_Y, &bobine3_selected}};
  for (const Cas &c : cas) {
    Gauche(c.x, c.y);
    EXPECT_TRUE(*c.drapeau) << c.x << "," << c.y;
    Gauche(c.x, c.y);
    EXPECT_TRUE(*c.drapeau);
  }
  for (const Cas &c : cas) {
    Droit(c.x, c.y);
    EXPECT_FALSE(*c.drapeau) << c.x << "," << c.y;
  }
  EXPECT_TRUE(EtatActuel() == ETAT_INITIAL);
}

// Which regions a left click acts on, seen from the state it changes and,
// for the reset button, from the chart frame it draws.
enum {
  RAZ = 1,
  ALIM = 2,
  ROTOR = 4,
  GAUCHE = 8,
  HAUT = 16,
  BAS = 32,
  FREIN = 64
};

struct Point {
  int x, y, regions;
};

class Regions : public Moteur {
protected:
  int Gauche_(int x, int y) {
    EtatAuDepart();
    auto calls = Journal([&] { Gauche(x, y); });
    int r = 0;
    for (auto &c : calls)
      if (c.kind == pf::Draw::Rectangle && c.points[0].x == 460 &&
          c.points[0].y == 5)
        r |= RAZ;
    r |= flux_max == 5.0 ? ALIM : 0;
    r |= champs_resultant_selected ? ROTOR : 0;
    r |= bobine1_selected ? GAUCHE : 0;
    r |= bobine2_selected ? HAUT : 0;
    r |= bobine3_selected ? BAS : 0;
    r |= frein > 0 ? FREIN : 0;
    return r;
  }
  // The same point clicked with the right button, from a state where
  // everything is on: the regions that act turn their part off.
  int Droit_(int x, int y) {
    EtatAuDepart();
    flux_max = 5.0;
    delta_teta = -PAS;
    frein = 0.5;
    bobine1_selected = bobine2_selected = bobine3_selected = true;
    champs_resultant_selected = true;
    Droit(x, y);
    int r = 0;
    r |= flux_max == 0.0 ? ALIM : 0;
    r |= !champs_resultant_selected ? ROTOR : 0;
    r |= !bobine1_selected ? GAUCHE : 0;
    r |= !bobine2_selected ? HAUT : 0;
    r |= !bobine3_selected ? BAS : 0;
    r |= frein == 0 ? FREIN : 0;
    return r;
  }
};

TEST_F(Regions, BoundaryPixelsAndOverlaps) {
  const Point points[] = {
      // Reset button: 741..789 x 344..354.
      {741, 344, RAZ},
      {789, 354, RAZ},
      {740, 350, 0},
      {790, 350, 0},
      {760, 343, 0},
      {760, 355, 0},
      // Supply box: 1..49 x 1..49, below the drawn box too.
      {0, 20, 0},
      {20, 0, 0},
      {1, 1, ALIM},
      {49, 49, ALIM},
      {50, 20, 0},
      {20, 50, 0},
      // Rotor: 161..359 x 191..389.
      {160, 290, 0},
      {161, 290, ROTOR},
      {359, 290, ROTOR},
      {360, 290, 0},
      {260, 190, 0},
      {260, 191, ROTOR},
      {260, 389, ROTOR},
      {260, 390, 0},
      // Left coil: 11..159 x 241..339.
      {10, 300, 0},
      {11, 300, GAUCHE},
      {159, 300, GAUCHE},
      {100, 240, 0},
      {100, 241, GAUCHE},
      {100, 339, GAUCHE},
      {100, 340, 0},
      // Upper-right coil: 272..429 x 47..219.
      {271, 100, 0},
      {272, 100, HAUT},
      {429, 100, HAUT},
      {430, 100, 0},
      {400, 46, 0},
      {400, 47, HAUT},
      {400, 219, HAUT},
      {400, 220, 0},
      // Lower-right coil: 272..429 x 361..533.
      {271, 400, 0},
      {272, 400, BAS},
      {429, 400, BAS},
      {430, 400, 0},
      {400, 360, 0},
      {400, 361, BAS},
      {400, 533, BAS},
      {400, 534, 0},
      // Brake box: 236..274 x 441..489.
      {235, 470, 0},
      {236, 470, FREIN},
      {250, 440, 0},
      {250, 441, FREIN},
      {250, 489, FREIN},
      {250, 490, 0},
      // The three overlaps act on both regions.
      {272, 361, ROTOR | BAS},
      {359, 389, ROTOR | BAS},
      {300, 219, ROTOR | HAUT},
      {272, 191, ROTOR | HAUT},
      {273, 450, BAS | FREIN},
      {274, 489, BAS | FREIN},
      {275, 470, BAS},
      // Nowhere.
      {600, 450, 0},
      {65535, 65535, 0},
  };
  for (const Point &p : points) {
    EXPECT_EQ(Gauche_(p.x, p.y), p.regions)
        << "left (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(Droit_(p.x, p.y), p.regions & ~RAZ)
        << "right (" << p.x << ", " << p.y << ")";
  }
}

// A click in no region changes nothing and draws nothing.
TEST_F(Commandes, ClickOutsideEveryRegionDoesNothing) {
  Gauche(ALIM_X, ALIM_Y, 2);
  Gauche(FREIN_X, FREIN_Y);
  Etat avant = EtatActuel();
  auto calls = Journal([&] {
    Gauche(600, 450);
    Droit(600, 450);
    Gauche(0, 0);
    Droit(0, 0);
  });
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(EtatActuel() == avant);
}

// Which clicks wipe the rotor disc, and which redraw the coils after it.
TEST_F(Commandes, DiscWipesOfEachClick) {
  struct Cas {
    bool gauche;
    int x, y;
    bool efface, bobines;
  } cas[] = {
      {true, ALIM_X, ALIM_Y, false, false},
      {true, ROTOR_X, ROTOR_Y, true, true},
      {true, GAUCHE_X, GAUCHE_Y, true, false},
      {true, HAUT_X, HAUT_Y, true, false},
      {true, BAS_X, BAS_Y, true, false},
      {true, FREIN_X, FREIN_Y, false, false},
      {false, ALIM_X, ALIM_Y, true, false},
      {false, ROTOR_X, ROTOR_Y, true, true},
      {false, GAUCHE_X, GAUCHE_Y, true, true},
      {false, HAUT_X, HAUT_Y, true, true},
      {false, BAS_X, BAS_Y, true, true},
      {false, FREIN_X, FREIN_Y, false, false},
  };
  for (const Cas &c : cas) {
    EtatAuDepart();
    Gauche(ALIM_X, ALIM_Y, 3); // a right click on the supply stays on
    auto calls = Journal([&] {
      if (c.gauche)
        Gauche(c.x, c.y);
      else
        Droit(c.x, c.y);
    });
    int ellipses = 0, spires = 0;
    for (auto &d : calls) {
      if (d.kind == pf::Draw::Ellipse) {
        ellipses++;
        EXPECT_EQ(d.points, (Points{{153, 183}, {367, 397}}));
      }
      spires +=
          d.kind == pf::Draw::Polyline && d.pen_colour == RGB(255, 110, 0);
    }
    EXPECT_EQ(ellipses, c.efface ? 1 : 0) << c.gauche << " " << c.x;
    EXPECT_EQ(spires, c.bobines ? 73 : 0) << c.gauche << " " << c.x;
    // A right click on the supply that leaves it on draws only the wipe.
    if (!c.gauche && c.x == ALIM_X) {
      EXPECT_EQ(calls.size(), 1u);
    }
  }
}

// The supply box: green when switched on, red when switched off, and a
// repaint shows the supply as it really is.
TEST_F(Commandes, SupplyLabelFollowsTheSupply) {
  auto alim = [&](const std::vector<pf::DrawCall> &calls) {
    for (auto &c : calls)
      if (c.kind == pf::Draw::Text && c.text == "ALIM")
        return c.text_colour;
    return (COLORREF)CLR_INVALID;
  };
  EXPECT_EQ(alim(Journal([&] { Repeindre(); })), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(45, 35), BLANC); // the box is white
  EXPECT_EQ(alim(Journal([&] { Gauche(ALIM_X, ALIM_Y); })), RGB(0, 255, 0));
  EXPECT_EQ(alim(Journal([&] { Gauche(ALIM_X, ALIM_Y); })), RGB(0, 255, 0));
  EXPECT_EQ(alim(Journal([&] { Repeindre(); })), RGB(0, 255, 0));
  // One step back leaves it on and does not redraw the box.
  EXPECT_EQ(alim(Journal([&] { Droit(ALIM_X, ALIM_Y); })), CLR_INVALID);
  EXPECT_EQ(alim(Journal([&] { Droit(ALIM_X, ALIM_Y); })), RGB(255, 0, 0));
  EXPECT_EQ(alim(Journal([&] { Repeindre(); })), RGB(255, 0, 0));
  // On screen: green label pixels in the box, then none.
  Gauche(ALIM_X, ALIM_Y);
  EXPECT_GT(Compte(0x00FF00, 1, 1, 49, 39), 10);
  Droit(ALIM_X, ALIM_Y);
  EXPECT_EQ(Compte(0x00FF00, 1, 1, 49, 39), 0);
  EXPECT_GT(Compte(0xFF0000, 1, 1, 49, 39), 10);
}

} // namespace

namespace {

// Through the real message loop: the timer started at creation drives the
// ticks, and a pushed button press acts between two of them.
TEST_F(Commandes, LoopDeliversTimerAndClicks) {
  Boucle(20);
  EXPECT_EQ(teta, 0.0);
  pf::push_button(0, ALIM_X, ALIM_Y);
  Boucle(1);
  EXPECT_EQ(delta_teta, -PAS);
  Boucle(100);
  EXPECT_LT(teta, -50 * PAS);
  EXPECT_NE(alpha, 0.0); // the rotor has started to swing
  // Releases and moves do nothing.
  EXPECT_EQ(Message(WM_LBUTTONUP, 0, MAKELPARAM(ALIM_X, ALIM_Y)), 0);
  EXPECT_EQ(delta_teta, -PAS);
}

// The paint's order: supply, coils, chart with the brake line back on it,
// brake box, panel, magnet.
TEST_F(Commandes, PaintOrder) {
  Gauche(FREIN_X, FREIN_Y, 2);
  auto calls = Journal([&] { Repeindre(); });
  std::string ordre;
  char dernier = 0;
  for (auto &c : calls) {
    char k = '?';
    switch (c.kind) {
    case pf::Draw::Polyline:
      k = c.pen_colour == RGB(255, 110, 0)   ? 'c'
          : c.pen_colour == RGB(100, 0, 100) ? 'm'
                                             : 'l';
      break;
    case pf::Draw::Rectangle:
      k = 'R';
      break;
    case pf::Draw::Text:
      k = 'T';
      break;
    case pf::Draw::SetPixel:
      k = 'p';
      break;
    case pf::Draw::FillRgn:
      k = 'F';
      break;
    case pf::Draw::FillRect:
      k = 'E';
      break;
    default:
      break;
    }
    // Runs of the same kind count once.
    if (k != dernier || k == 'R' || k == 'T')
      ordre += k;
    dernier = k;
  }
  EXPECT_EQ(ordre, "E"           // the class background, erasing
                   "l"           // feed lines
                   "RT"          // ALIM box and label
                   "c"           // coils
                   "p"           // the row under the line put back
                   "Rl"          // chart frame and axes
                   "TTT"         // Tu, n, R a Z
                   "l"           // brake-level line
                   "m"           // rod and lever
                   "RT"          // brake box and label
                   "TTTTTTTTTTT" // panel
                   "F");         // magnet
  // The label "Frein" comes out black, the chart having set it.
  for (auto &c : calls) {
    if (c.kind == pf::Draw::Text && c.text == "Frein") {
      EXPECT_EQ(c.text_colour, RGB(0, 0, 0));
    }
  }
  // The line is back at row 176, up to the window's edge.
  EXPECT_EQ(Compte(NOIR, 460, 176, Largeur(), 177), Largeur() - 460);
}

} // namespace

namespace {

// Ticks, clicks and paints give back every context and region they take,
// and create no pen or brush: the palette is all there is.
TEST_F(Commandes, NothingLeaks) {
  const pf::LiveCounts avant = pf::live_counts();
  ToutAllume(4, 3);
  Tick(200);
  Repeindre();
  Gauche(RAZ_X, RAZ_Y);
  Droit(ALIM_X, ALIM_Y, 5);
  Droit(ROTOR_X, ROTOR_Y);
  Droit(FREIN_X, FREIN_Y);
  Tick(200);
  const pf::LiveCounts apres = pf::live_counts();
  EXPECT_EQ(apres.pens, avant.pens);
  EXPECT_EQ(apres.brushes, avant.brushes);
  EXPECT_EQ(apres.regions, avant.regions);
  EXPECT_EQ(apres.dcs, avant.dcs);
}

} // namespace
