// The instructions panel: black text on the window's background colour,
// painted opaque so that drawing it again changes nothing.
#include "mode_emploi.h"

#include "palette.h"

void ModeEmploi(HDC dc, const Panneau &panneau) {
  SetTextColor(dc, 0x00000000);
  SetBkColor(dc, COULEUR_FOND);
  for (int i = 0; i < panneau.nombre; i++) {
    const LignePanneau &l = panneau.lignes[i];
    TextOutA(dc, panneau.x, l.y, l.texte, l.longueur);
  }
}
