// The motor from the keyboard: each letter against the click it stands
// for, pause, one step, slow motion, the title and the help box.
#include "common/rejeu_test.h"
#include "moteur_test.h"
#include "regime.h"

namespace {

class Clavier_ : public Rejeu<Moteur, Etat, EtatActuel> {
protected:
  // Everything switched on and turning, the brake raised, the chart traced.
  void Tout() {
    ToutAllume(4, 3);
    Tick(300);
  }
};

TEST_F(Clavier_, EachLetterIsItsClickStateAndPixels) {
  struct Cas {
    char lettre;
    int x, y; // a point of the region, not the one the key uses
  } cas[] = {{'A', ALIM_X, ALIM_Y},   {'G', GAUCHE_X, GAUCHE_Y},
             {'H', HAUT_X, HAUT_Y},   {'B', BAS_X, BAS_Y},
             {'R', ROTOR_X, ROTOR_Y}, {'F', FREIN_X, FREIN_Y},
             {'Z', RAZ_X, RAZ_Y}};
  for (const Cas &c : cas)
    for (bool maj : {false, true}) {
      bool agit = LettreCommeClic(
          c.lettre, maj, c.x, c.y, [&] { Tout(); }, 40);
      // And the key did something (a right click on the reset does nothing).
      if (!(maj && c.lettre == 'Z')) {
        EXPECT_TRUE(agit) << (maj ? "Shift+" : "") << c.lettre;
      }
    }
}

TEST_F(Clavier_, KeysWithoutARoleChangeNothing) {
  Issue rien = Joue([&] {
    Tout();
    Tick(40);
  });
  for (int touche :
       {(int)'Q', (int)'C', (int)'1', VK_UP, VK_LEFT, VK_DOWN, VK_RETURN}) {
    Issue autre = Joue([&] {
      Tout();
      Appuie(touche);
      Appuie(touche, true);
      Tick(40);
    });
    Compare(rien, autre, std::to_string(touche));
  }
}

TEST_F(Clavier_, PauseFreezesStateAndPictureAndResumesWhereItStopped) {
  Tout();
  Appuie(VK_SPACE);
  EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE (pause)");
  Issue avant = Maintenant();
  Tick(500);
  Boucle(200); // the real timer too
  Compare(avant, Maintenant(), "paused");
  Appuie(VK_SPACE);
  EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE");
  Tick(60);
  Issue reprise = Maintenant();
  Compare(Joue([&] {
            Tout();
            Tick(60);
          }),
          reprise, "resumed");
}

TEST_F(Clavier_, ClicksActWhilePausedAndShowInTheTicksAfter) {
  Issue en_pause_ = Joue([&] {
    Tout();
    Appuie(VK_SPACE);
    Tick(100);
    Droit(ROTOR_X, ROTOR_Y);
    Gauche(FREIN_X, FREIN_Y);
    Tick(100);
    Appuie(VK_SPACE);
    Tick(30);
  });
  Issue sans = Joue([&] {
    Tout();
    Droit(ROTOR_X, ROTOR_Y);
    Gauche(FREIN_X, FREIN_Y);
    Tick(30);
  });
  Compare(en_pause_, sans, "clicks while paused");
}

TEST_F(Clavier_, StepsWhilePausedAreTicks) {
  Issue pas = Joue([&] {
    Tout();
    Appuie(VK_SPACE);
    for (int i = 0; i < 25; i++)
      Appuie(VK_RIGHT, false, i > 0); // held down: auto-repeats
    Tick(100);                        // still paused
  });
  Issue ticks = Joue([&] {
    Tout();
    Tick(25);
  });
  Compare(pas, ticks, "25 steps");
  // From the running animation the first step pauses it.
  Issue direct = Joue([&] {
    Tout();
    Appuie(VK_RIGHT);
    EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE (pause)");
    Tick(100);
  });
  Compare(direct, Joue([&] {
            Tout();
            Tick(1);
          }),
          "one step");
}

TEST_F(Clavier_, SlowMotionIsOneTickInFour) {
  Issue lent = Joue([&] {
    Tout();
    Appuie('L');
    EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE (lent)");
    Tick(64);
  });
  Compare(lent, Joue([&] {
            Tout();
            Tick(16);
          }),
          "64 slow messages");
  // A step stays one tick; pause stops the count, which goes on after.
  Issue melange = Joue([&] {
    Tout();
    Appuie('L');
    Tick(2);
    Appuie(VK_SPACE);
    EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE (pause, lent)");
    Tick(50);
    Appuie(VK_RIGHT);
    Appuie(VK_SPACE);
    Tick(2); // the fourth since L
    Appuie('L');
    EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE");
    Tick(5);
  });
  Compare(melange, Joue([&] {
            Tout();
            Tick(7);
          }),
          "slow, paused, stepped");
}

TEST_F(Clavier_, HeldKeysOtherThanTheStepActOnce) {
  Tout();
  Appuie(VK_SPACE);
  Appuie(VK_SPACE, false, true);
  Appuie(VK_SPACE, false, true);
  EXPECT_TRUE(en_pause);
  Appuie('L');
  Appuie('L', false, true);
  EXPECT_TRUE(au_ralenti);
  double d = delta_teta;
  Appuie('A');
  Appuie('A', false, true);
  EXPECT_EQ(delta_teta, d - PAS);
}

TEST_F(Clavier_, F1ListsTheKeysInABox) {
  Tout();
  Issue avant = Maintenant();
  testing::internal::CaptureStderr();
  Appuie(VK_F1);
  std::string boite = testing::internal::GetCapturedStderr();
  // The headless box is its caption and text on stderr: the state in words
  // first, then the keys.
  EXPECT_EQ(boite.rfind(std::string("MOTEUR SYNCHRONE: ") + EtatEnMots() +
                            "\nEspace : pause, reprise.\n",
                        0),
            0u)
      << boite;
  EXPECT_EQ(boite.rfind("MOTEUR SYNCHRONE: Alimentation sous tension, "
                        "fr\xe9quence au cran 4 sur 10.\nChamps des trois",
                        0),
            0u);
  for (const char *ligne : {"\nFl\xe8"
                            "che droite : un pas",
                            "\nL : ralenti", "\nF1 : cette aide.", "\nA : ALIM",
                            "\nG : bobine de gauche.", "\nH : bobine du haut.",
                            "\nB : bobine du bas.", "\nR : rotor",
                            "\nF : frein.", "\nZ : remise \xe0 z\xe9ro",
                            "\n\nCouleurs :\nALIM \xe9"
                            "crit en vert : sous tension",
                            "couple r\xe9sistant du frein.\n"})
    EXPECT_NE(boite.find(ligne), std::string::npos) << ligne;
  Compare(avant, Maintenant(), "F1");
  EXPECT_EQ(Titre(), "MOTEUR SYNCHRONE");
}

} // namespace
