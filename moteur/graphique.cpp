// The torque-speed chart. The plot exists only in the window's pixels, so
// the brake-level line is moved over it by saving the row under the line
// before drawing it and writing that row back before moving it.
#include "graphique.h"

#include "ecran.h"
#include "etat.h"
#include "palette_moteur.h"
#include "primitives.h"

PixelStocke pixelstock[350];

// Whether the store holds a row read from the window yet.
static bool pixelstock_rempli = false;

void CreateAxe(HDC dc) {
  SelectObject(dc, white_pen_10);
  Rectangle(dc, 460, 5, 810, 355); // filled with the context's white brush
  SelectObject(dc, black_pen_1);
  CreateLine(dc, 460, 5, 460, 355);   // torque
  CreateLine(dc, 455, 180, 810, 180); // speed, zero torque
  SetTextColor(dc, 0x00000000);
  SetBkColor(dc, COULEUR_BLANC);
  TextOutA(dc, 465, 5, "Tu", 2);
  TextOutA(dc, 780, 190, "n", 1);
  SetBkColor(dc, COULEUR_GRIS);
  TextOutA(dc, 740, 343, "R \xe0 Z", 5);
}

void PixelstockRempli(HDC dc, double level) {
  for (int i = 0; i < 350; i++) {
    int y = (int)(180.0 - level);
    pixelstock[i].colour = GetPixel(dc, 460 + i, y);
    pixelstock[i].x = 460 + i;
    pixelstock[i].y = y;
  }
  pixelstock_rempli = true;
}

void PixelstockLit(HDC dc) {
  for (int i = 0; i < 350; i++)
    SetPixel(dc, pixelstock[i].x, pixelstock[i].y, pixelstock[i].colour);
}

void LigneFrein(HDC dc) {
  int y = (int)(180.0 - frein_ordonnee);
  SelectObject(dc, black_pen_1);
  CreateLine(dc, 460, y, 810, y);
}

void DeplaceLigneFrein(HWND hwnd) {
  HDC dc = DcScene(hwnd);
  PixelstockLit(dc);
  PixelstockRempli(dc, frein_ordonnee);
  LigneFrein(dc);
  RendDcScene(hwnd, dc);
}

void RemiseAZero(HWND hwnd) {
  HDC dc = DcScene(hwnd);
  CreateAxe(dc);
  graphique_trace = false;
  // The cleared row is what lies under the line from now on.
  PixelstockRempli(dc, frein_ordonnee);
  LigneFrein(dc);
  RendDcScene(hwnd, dc);
}

void RepeintGraphique(HWND hwnd, HDC dc) {
  // A repaint may cover only part of the chart. The row under the line is
  // put back and saved again through a context of the whole window, so
  // that the store stays true to the screen on both sides of the repainted
  // area and the line is whole again.
  HDC fenetre;
  if (pixelstock_rempli) {
    fenetre = DcScene(hwnd);
    PixelstockLit(fenetre);
    RendDcScene(hwnd, fenetre);
  }
  CreateAxe(dc);
  fenetre = DcScene(hwnd);
  PixelstockRempli(fenetre, frein_ordonnee);
  LigneFrein(fenetre);
  RendDcScene(hwnd, fenetre);
}
