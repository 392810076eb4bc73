// The instructions panel: black text on the window's background colour,
// one line every 16 pixels, with the credit lines fixed at build time.
#include "mode_emploi.h"

#include "credits.h"

struct Ligne {
  int y;
  const char *texte;
  int longueur;
};

#define LIGNE(y, texte)                                                        \
  { y, texte, (int)sizeof(texte) - 1 }

#ifdef PROGRAMME_MOTEUR
static const int X = 450;
static const Ligne LIGNES[] = {
    LIGNE(370, "Cliquer gauche (droit):"),
    LIGNE(386, "- sur ALIM pour mise sous (hors) tension et pour"),
    LIGNE(402, "  augmenter(diminuer) la fr\xe9quence."),
    LIGNE(418, "- sur les bobines pour visualiser (effacer)le champs."),
    LIGNE(434, "- sur le rotor pour visualiser (effacer) le champs"),
    LIGNE(450, "  tournant r\xe9sultant et le couple."),
    LIGNE(466, "- sur le frein pour augmenter (diminuer) le couple"),
    LIGNE(482, "  r\xe9sistant."),
    LIGNE(506, " " AUTHOR_CREDIT),
    LIGNE(522, " Physique appliqu\xe9"
               "e"),
    LIGNE(538, " " SCHOOL_CREDIT),
};
#else
static const int X = 0;
static const Ligne LIGNES[] = {
    LIGNE(0, "Cliquer gauche (droit) sur la roue d'entrainement"),
    LIGNE(16, "pour acc\xe9l\xe9rer(ralentir)."),
    LIGNE(48, "Cliquer gauche (droit) sur les voltm\xe8tres"),
    LIGNE(64, "pour visualiser(effacer) la tension."),
    LIGNE(96, "Cliquer gauche (droit) sur l'aimant"),
    LIGNE(112, "pour visualiser(effacer) le champs."),
    LIGNE(148, AUTHOR_CREDIT),
    LIGNE(164, "Physique appliqu\xe9"
               "e"),
    LIGNE(180, SCHOOL_CREDIT),
};
#endif

void ModeEmploi(HDC dc) {
  SetTextColor(dc, 0x00000000);
  SetBkColor(dc, 0x00C8C800);
  for (const Ligne &l : LIGNES)
    TextOutA(dc, X, l.y, l.texte, l.longueur);
}
