// The generator's state in words: a table of states, reached through the
// letters a student types, and the sentences they give.
#include "etat_en_mots.h"

#include <string>
#include <vector>

#include "fixture.h"

namespace {

class EtatEnMotsGeneratrice : public Generatrice {};

struct Cas {
  const char *touches; // letters typed; a lower-case one with Shift
  const char *texte;
};

const Cas CAS[] = {
    {"", "Roue d'entra\xeenement \xe0 l'arr\xeat.\n"
         "Aucune tension trac\xe9"
         "e.\n"
         "Rotor montr\xe9 en aimant.\n"},
    {"EEEH", "Roue d'entra\xeenement au cran 3 sur 11.\n"
             "Tension du voltm\xe8tre du haut trac\xe9"
             "e.\n"
             "Rotor montr\xe9 en aimant.\n"},
    // Eleven steps each way, past which the wheel stays at the fastest.
    {"EEEEEEEEEEEEGDR",
     "Roue d'entra\xeenement au cran 11 sur 11.\n"
     "Tensions des voltm\xe8tres de gauche et de droite trac\xe9"
     "es.\n"
     "Rotor montr\xe9 par son champ radial.\n"},
    {"eeGHDRr", "Roue d'entra\xeenement au cran 2 sur 11, en sens inverse.\n"
                "Tensions des trois voltm\xe8tres trac\xe9"
                "es.\n"
                "Rotor montr\xe9 en aimant.\n"},
    {"EEEEEeeeeeGHDhdg", "Roue d'entra\xeenement \xe0 l'arr\xeat.\n"
                         "Aucune tension trac\xe9"
                         "e.\n"
                         "Rotor montr\xe9 en aimant.\n"},
    {"eeeeeeeeeeeeeH",
     "Roue d'entra\xeenement au cran 11 sur 11, en sens inverse.\n"
     "Tension du voltm\xe8tre du haut trac\xe9"
     "e.\n"
     "Rotor montr\xe9 en aimant.\n"},
};

TEST_F(EtatEnMotsGeneratrice, TableOfStatesAndTheirSentences) {
  for (const Cas &c : CAS) {
    teta = delta_teta = old_teta = 0;
    volt1_selected = volt2_selected = volt3_selected = champs_selected = false;
    for (const char *p = c.touches; *p; p++) {
      bool maj = *p >= 'a';
      Appuie(maj ? *p - 'a' + 'A' : *p, maj);
    }
    EXPECT_EQ(std::string(EtatEnMots()), c.texte) << c.touches;
  }
}

// Each target's letter changes the line the target names as its own, and
// no other: the page shows that line as the target's state; Shift and the
// letter act where the target says a right click does.
TEST_F(EtatEnMotsGeneratrice, EachTargetsLetterChangesItsOwnLine) {
  auto lignes = [] {
    std::vector<std::string> l;
    std::string t = EtatEnMots();
    for (size_t debut = 0, fin;
         (fin = t.find('\n', debut)) != std::string::npos; debut = fin + 1)
      l.push_back(t.substr(debut, fin - debut));
    return l;
  };
  for (int i = 0; i < CLAVIER.nombre; i++) {
    const ToucheCible &c = CLAVIER.cibles[i];
    delta_teta = 0;
    volt1_selected = volt2_selected = volt3_selected = champs_selected = false;
    std::vector<std::string> avant = lignes();
    Appuie(c.lettre);
    std::vector<std::string> apres = lignes();
    ASSERT_EQ(apres.size(), avant.size());
    for (int l = 0; l < (int)avant.size(); l++)
      EXPECT_EQ(avant[l] != apres[l], l == c.phrase) << c.lettre << " " << l;
    // With Shift, a right click: it undoes the left one where the target
    // takes right clicks, and leaves everything as it is elsewhere.
    Appuie(c.lettre, true);
    EXPECT_EQ(lignes() != apres, c.droit) << c.lettre;
  }
}

// F1's box says the state before the keys, so that a screen reader reads it
// out when the box opens.
TEST_F(EtatEnMotsGeneratrice, F1BoxBeginsWithTheState) {
  Appuie('E');
  Appuie('D');
  testing::internal::CaptureStderr();
  Appuie(VK_F1);
  std::string boite = testing::internal::GetCapturedStderr();
  EXPECT_EQ(boite.rfind("GENERATRICE SYNCHRONE: Roue d'entra\xeenement au cran "
                        "1 sur 11.\nTension du voltm\xe8tre de droite trac\xe9"
                        "e.\nRotor montr\xe9 en aimant.\n\nEspace : pause",
                        0),
            0u)
      << boite;
}

} // namespace
