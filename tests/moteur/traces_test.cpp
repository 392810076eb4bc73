// Moving figures leave nothing behind: after hundreds of ticks the rotor
// disc shows what two ticks draw on a freshly wiped disc, and no more.
#include <math.h>

#include "bobines.h"
#include "moteur_test.h"
#include "primitives.h"

namespace {

class Traces : public Moteur {};

struct Cas {
  int pas_alim, freins, ticks;
  bool resultant, bobines;
};

TEST_F(Traces, NoTraceLeftOverHundredsOfTicks) {
  const Cas cas[] = {
      {3, 0, 800, true, true},  // pulling into step, everything shown
      {10, 0, 800, true, true}, // swinging, never in step
      {6, 8, 600, true, false}, // a brake, the resultant and forces only
      {2, 0, 600, false, true}, // the coils' vectors only
      {0, 1, 600, true, true},  // supply off, the rotor creeping
  };
  for (const Cas &c : cas) {
    EtatAuDepart();
    Repeindre();
    Gauche(ALIM_X, ALIM_Y, c.pas_alim);
    Gauche(FREIN_X, FREIN_Y, c.freins);
    if (c.resultant)
      Gauche(ROTOR_X, ROTOR_Y);
    if (c.bobines) {
      Gauche(GAUCHE_X, GAUCHE_Y);
      Gauche(HAUT_X, HAUT_Y);
      Gauche(BAS_X, BAS_Y);
    }
    Tick(c.ticks);
    const Etat s = EtatActuel();
    Tick(2);
    int w = 0;
    const std::vector<uint32_t> longue = Image(&w);

    Restaure(s);
    Dessine([](HDC dc) {
      CentralPaint(dc, RAYON_ROTOR, background_pen);
      CreateBobine1(dc);
      CreateBobine2(dc);
      CreateBobine3(dc);
    });
    Tick(2);
    const std::vector<uint32_t> fraiche = Image();

    // The magnet may leave a very few single pixels of its poles where its
    // corners turn, on the tips' circle and around its base corners, whose
    // truncated vertices jump by a pixel from tick to tick, and where the
    // rotor reverses (the step's sign then disagrees with the motion for a
    // tick). Any other difference is a trace.
    int traces = 0, pointes = 0;
    for (int y = 183; y < 397; y++)
      for (int x = 153; x < 367; x++) {
        double r = hypot(x + 0.5 - CENTRE_X, y + 0.5 - CENTRE_Y);
        size_t i = (size_t)y * w + x;
        if (r > 106 || longue[i] == fraiche[i])
          continue;
        bool pole = longue[i] == ROUGE || longue[i] == BLEU;
        if (pole && fraiche[i] == FOND && (r < 16.5 || (r > 85.5 && r < 90.5)))
          pointes++;
        else
          traces++;
      }
    EXPECT_EQ(traces, 0) << c.pas_alim << " steps, brake " << c.freins;
    EXPECT_LE(pointes, 8) << c.pas_alim << " steps, brake " << c.freins;
  }
}

} // namespace
