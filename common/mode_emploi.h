// The instructions panel: each program's lines of text and credits, in
// black on the window's background colour.
#ifndef MODE_EMPLOI_H
#define MODE_EMPLOI_H

#include <windows.h>

// One line of a panel: its top, its bytes (Latin-1) and their count.
struct LignePanneau {
  int y;
  const char *texte;
  int longueur;
};

// A line from a string literal, its length counted when compiling.
#define LIGNE_PANNEAU(y, texte)                                                \
  { y, texte, (int)sizeof(texte) - 1 }

// A program's panel: its lines, all starting at `x`.
struct Panneau {
  int x;
  const LignePanneau *lignes;
  int nombre;
};

// Draws every line of `panneau`; leaves the panel's colours set in `dc`.
void ModeEmploi(HDC dc, const Panneau &panneau);

#endif
