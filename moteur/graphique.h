// The torque-speed chart: its frame, the brake-level line and the store of
// the pixels under that line.
#ifndef GRAPHIQUE_H
#define GRAPHIQUE_H

#include <windows.h>

// One saved pixel of the row under the brake-level line.
struct PixelStocke {
  COLORREF colour;
  int x;
  int y;
};
extern PixelStocke pixelstock[350];

// The chart's frame, axes, labels and "R à Z" button; clears the chart area.
void CreateAxe(HDC dc);
// Saves the 350 pixels x = 460..809 of row trunc(180 - level).
void PixelstockRempli(HDC dc, double level);
// Writes the saved pixels back.
void PixelstockLit(HDC dc);
// The brake-level line at its current height, with black_pen_1.
void LigneFrein(HDC dc);

// After a brake click: the old line's row put back, the new row saved, the
// line drawn.
void DeplaceLigneFrein(HWND hwnd);
// The reset button: the chart cleared, the row under the line saved again
// and the line drawn.
void RemiseAZero(HWND hwnd);
// The chart part of a repaint, around the frame drawn on the paint's `dc`.
void RepeintGraphique(HWND hwnd, HDC dc);

#endif
