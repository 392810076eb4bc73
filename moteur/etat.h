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
extern bool frein_repeint;    // the brake's box drawn since the last tick
extern bool bobine1_selected; // left coil
extern bool bobine2_selected; // upper-right coil (drawn by CreateBobine3)
extern bool bobine3_selected; // lower-right coil (drawn by CreateBobine2)
extern bool champs_resultant_selected;

// What the words say of the rotor, followed tick after tick from the load
// angle (teta - alpha + pi/6, the angle whose sine the torque follows): at
// rest, coasting with the supply off, speeding up towards the field, in step
// with it, out of step after having been in it, or never pulled in.
enum Regime {
  ROTOR_ARRETE,
  ROTOR_LANCE,
  ROTOR_DEMARRE,
  ROTOR_SYNCHRONE,
  ROTOR_DECROCHE,
  ROTOR_NE_SUIT_PAS
};
extern Regime regime_rotor;
extern double repere_charge; // the multiple of 2pi the load angle swings about
extern int ticks_sans_glisser; // ticks since the load angle last slipped a turn
extern int glissements;        // turns slipped since the supply came on
extern double vitesse_moyenne; // the rotor's speed, smoothed over 128 ticks
extern bool graphique_trace;   // an operating point plotted since the reset

#endif
