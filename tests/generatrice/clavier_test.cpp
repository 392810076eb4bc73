// The generator from the keyboard: each letter against the click it stands
// for, and the pace keys, which are the motor's (common kit).
#include "fixture.h"

namespace {

// The generator's whole state and its picture after a run.
struct Issue {
  float teta, delta_teta, old_teta;
  int t;
  bool v1, v2, v3, champs;
  std::vector<uint32_t> image;
  bool operator==(const Issue &o) const {
    return teta == o.teta && delta_teta == o.delta_teta &&
           old_teta == o.old_teta && t == o.t && v1 == o.v1 && v2 == o.v2 &&
           v3 == o.v3 && champs == o.champs && image == o.image;
  }
};

class Clavier_ : public Generatrice {
protected:
  Issue Joue(const std::function<void()> &f) {
    TearDown();
    SetUp();
    f();
    return Issue{
        teta,           delta_teta,     old_teta,        t,      volt1_selected,
        volt2_selected, volt3_selected, champs_selected, Image()};
  }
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
      std::string nom = std::string(maj ? "Shift+" : "") + c.lettre;
      Issue clic = Joue([&] {
        Tout();
        if (maj)
          Droit(c.x, c.y);
        else
          Gauche(c.x, c.y);
        Tick(30);
      });
      Issue touche = Joue([&] {
        Tout();
        Appuie(c.lettre, maj);
        Tick(30);
      });
      EXPECT_TRUE(clic == touche) << nom;
      if (maj) { // from everything on, every right click changes something
        Issue rien = Joue([&] {
          Tout();
          Tick(30);
        });
        EXPECT_FALSE(rien == touche) << nom;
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
  EXPECT_TRUE(pause == ticks);
}

} // namespace
