// The chart of the induced voltages against time.
#ifndef GRAPHIQUE_H
#define GRAPHIQUE_H

#include <windows.h>

// The empty chart: white square, voltage and time axes, labels. Leaves
// black_pen_1 selected, with black text on white.
void CreateAxe(HDC dc);

// Advances the sweep column `t` (wiping the chart when it wraps) and plots
// the voltage of each selected voltmeter at the rotor angle `teta`.
void TemporelSignal(HDC dc, bool show1, bool show2, bool show3);

#endif
