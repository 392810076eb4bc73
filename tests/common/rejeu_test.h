// Runs of a program compared by what they leave, for the tests that check
// one way of doing a thing against another (a key against its click, steps
// against ticks): each run from the program's start in a fresh window, then
// its state and its picture compared.
//
//   class Clavier_ : public Rejeu<Moteur, Etat, EtatActuel> {};
//   Compare(Joue([&] { Appuie('A'); }), Joue([&] { Gauche(20, 20); }), "A");
#ifndef REJEU_TEST_H
#define REJEU_TEST_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// `Programme` is a program's fixture (derived from FenetreTest), `Etat` its
// whole state as `Lire` takes it.
template <class Programme, class Etat, Etat (*Lire)()>
class Rejeu : public Programme {
protected:
  // What a run leaves: the state and the picture.
  struct Issue {
    Etat etat;
    std::vector<uint32_t> image;
    bool operator==(const Issue &o) const {
      return etat == o.etat && image == o.image;
    }
  };

  // The state and picture now.
  static Issue Maintenant() { return Issue{Lire(), Programme::Image()}; }

  // Plays `f` from the program's start, in a fresh window.
  Issue Joue(const std::function<void()> &f) {
    this->TearDown();
    this->SetUp();
    f();
    return Maintenant();
  }

  static void Compare(const Issue &a, const Issue &b, const std::string &cas) {
    EXPECT_TRUE(a.etat == b.etat) << cas;
    EXPECT_TRUE(a.image == b.image) << cas;
  }

  // A target's letter, with Shift when `maj`, played after `depart`, against
  // a click of the matching button (left, or right with Shift) at (x, y), a
  // point of that target other than the one the key uses: the same state and
  // picture `ticks` ticks later. Returns whether the key changed anything
  // against `depart` and the ticks alone.
  bool LettreCommeClic(char lettre, bool maj, int x, int y,
                       const std::function<void()> &depart, int ticks) {
    std::string nom = std::string(maj ? "Shift+" : "") + lettre;
    Issue clic = Joue([&] {
      depart();
      if (maj)
        this->Droit(x, y);
      else
        this->Gauche(x, y);
      this->Tick(ticks);
    });
    Issue touche = Joue([&] {
      depart();
      this->Appuie(lettre, maj);
      this->Tick(ticks);
    });
    Compare(clic, touche, nom);
    Issue rien = Joue([&] {
      depart();
      this->Tick(ticks);
    });
    return !(rien == touche);
  }
};

#endif
