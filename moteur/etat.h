// The motor's state: the supply, the rotor and its mechanics, the brake and
// the display choices. Angles in radians, speeds in radians per tick.
#ifndef ETAT_H
#define ETAT_H

extern double flux_max;   // stator field amplitude: 5 with the supply on
extern double delta_teta; // supply phase step, -2pi/100 .. 0
extern double teta, old_teta;
extern double alpha, old_alpha;
extern double delta_alpha, old_delta_alpha; // negative: turning with the field
extern double i_rotor_nord, i_rotor_sud;
extern double couple_nord_0, couple_nord_M_PI3, couple_nord;
extern double couple_sud_0, couple_sud_M_PI3, couple_sud;
extern double couple;                         // electromagnetic torque
extern double couple_utile, old_couple_utile; // useful torque
extern double frein, delta_frein;             // brake torque and its step
extern double frein_ordonnee; // brake-level line, pixels above the zero line
extern bool bobine1_selected; // left coil
extern bool bobine2_selected; // upper-right coil (drawn by CreateBobine3)
extern bool bobine3_selected; // lower-right coil (drawn by CreateBobine2)
extern bool champs_resultant_selected;

#endif
