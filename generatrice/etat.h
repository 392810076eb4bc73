// The generator's state: the rotor, the sweep of the voltage chart and the
// display choices.
#ifndef ETAT_H
#define ETAT_H

// Rotor angle (radians, screen frame) and its step per tick, the speed set
// on the drive wheel. Both stay 4-byte floats: the pictures depend on it.
extern float teta;
extern float delta_teta;
// The angle at which the next tick erases: the angle the last tick started
// from, so the images of the last two ticks are on screen together.
extern float old_teta;
// Column of the voltage chart, 0...350.
extern int t;
// Voltmeters whose voltage is traced, numbered by place: 1 lower left,
// 2 top, 3 lower right.
extern bool volt1_selected;
extern bool volt2_selected;
extern bool volt3_selected;
// The rotor is shown as its radial field instead of as the magnet.
extern bool champs_selected;

#endif
