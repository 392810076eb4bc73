// The generator from the keyboard: each letter against the click it stands
// for, and the pace keys, which are the motor's (common kit).
#include "common/rejeu_test.h"
#include "fixture.h"

namespace {

class Clavier_ : public Rejeu<Generatrice, Etat, EtatActuel> {
protected:
  // Turning at three steps, every trace and the field shown.
  void Tout() {
    Gauche(120, 450, 3);
    Gauche(60, 360);
    Gauche(260, 70);
    Gauche(440, 420);
    Gauche(300, 300);
    Tick(120);
  }
};

TEST_F(Clavier_, EachLetterIsItsClickStateAndPixels) {
  struct Cas {
    char lettre;
    int x, y; // a point of the target, not the one the key uses
  } cas[] = {{'E', 120, 450},
             {'G', 60, 360},
             {'H', 260, 70},
             {'D', 440, 420},
             {'R', 300, 300}};
  for (const Cas &c : cas)
    for (bool maj : {false, true}) {
      bool agit = LettreCommeClic(
          c.lettre, maj, c.x, c.y, [&] { Tout(); }, 30);
      // From everything on, every right click changes something.
      if (maj) {
        EXPECT_TRUE(agit) << "Shift+" << c.lettre;
      }
    }
}

TEST_F(Clavier_, PauseStepAndSlowMotion) {
  Issue pause = Joue([&] {
    Tout();
    Appuie(VK_SPACE);
    EXPECT_EQ(Titre(), "GENERATRICE SYNCHRONE (pause)");
    Tick(300);
    for (int i = 0; i < 10; i++)
      Appuie(VK_RIGHT);
    Appuie(VK_SPACE);
    Appuie('L');
    EXPECT_EQ(Titre(), "GENERATRICE SYNCHRONE (lent)");
    Tick(64);
  });
  Issue ticks = Joue([&] {
    Tout();
    Tick(10 + 16);
  });
  Compare(pause, ticks, "paused, stepped, slowed");
}

} // namespace
