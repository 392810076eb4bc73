// The supply panel and the brake. Their points are fixed: each is the
// machine centre plus a truncated polar offset, worked out once.
#include "alim_frein.h"

#include "geometrie.h"
#include "palette_moteur.h"
#include "primitives.h"

void CreateAlim(HDC dc, bool powered) {
  SelectObject(dc, black_pen_1);
  CreateLine(dc, 0, 10, 460, 10);
  CreateLine(dc, 0, 20, 460, 20);
  CreateLine(dc, 0, 30, 460, 30);
  // To the first end of the outermost turn of the lower-right coil.
  CreateLine(dc, 430, 10, 430, 484);
  // To beside the outer end of the upper-right coil's last turn (337, 56).
  CreateLine(dc, 336, 20, 336, 56);
  // To the upper end of the left coil's outermost turn.
  CreateLine(dc, 60, 30, 60, 200);
  CreateLine(dc, 60, 200, 6, 240);
  // Drawn last, the box (in the context's brush, white) covers the first
  // 50 pixels of the feed lines.
  Rectangle(dc, 0, 0, 50, 40);
  SetTextColor(dc, powered ? 0x0000FF00 : 0x000000FF);
  TextOutA(dc, 10, 15, "ALIM", 4);
}

// How far strokes inside the rotor disc reach past its radius: half the
// widest pen drawn there (the Laplace forces' 10-pixel erase).
static const int BORD_ROTOR = 5;

void Frein(HDC dc, bool with_box, bool rotor_seul) {
  const int etat = rotor_seul ? SaveDC(dc) : 0;
  if (rotor_seul) {
    const int r = RAYON_ROTOR + BORD_ROTOR;
    IntersectClipRect(dc, CENTRE_X - r, CENTRE_Y - r, CENTRE_X + r + 1,
                      CENTRE_Y + r + 1);
  }
  SelectObject(dc, marron_pen_2);
  // The rod, from beside the centre down to the box, and the lever, clipped
  // by the window.
  CreateLine(dc, CENTRE_X - 5, CENTRE_Y, CENTRE_X - 5, 435);
  CreateLine(dc, CENTRE_X + 2, CENTRE_Y + 4, -50, 668);
  if (rotor_seul)
    RestoreDC(dc, etat);
  if (with_box) {
    SelectObject(dc, gray_pen_1);
    SelectObject(dc, gray_brush);
    SetBkColor(dc, COULEUR_GRIS);
    Rectangle(dc, 235, 440, 275, 490);
    // In the current text colour: black when drawn after the chart.
    TextOutA(dc, 240, 460, "Frein", 5);
  }
}
