// The motor's state, all with fixed start values.
#include "etat.h"

double flux_max = 0.0;
double delta_teta = 0.0;
double teta = 0.0, old_teta = 0.0;
double alpha = 0.0, old_alpha = 0.0;
double delta_alpha = 0.0, old_delta_alpha = 0.0;
// Equal on both poles: with the field amplitude at 5, each pole's torque peaks at 15 and their sum
// at 30.
double i_rotor_nord = 3.0, i_rotor_sud = 3.0;
double couple_nord_0 = 0.0, couple_nord_M_PI3 = 0.0, couple_nord = 0.0;
double couple_sud_0 = 0.0, couple_sud_M_PI3 = 0.0, couple_sud = 0.0;
double couple = 0.0;
double couple_utile = 0.0, old_couple_utile = 0.0;
double frein = 0.0, delta_frein = 0.5;
double frein_ordonnee = 0.0;
// Set from the start, so the first tick draws the rod and the lever unclipped.
bool frein_repeint = true;
bool bobine1_selected = false;
bool bobine2_selected = false;
bool bobine3_selected = false;
bool champs_resultant_selected = false;
Regime regime_rotor = ROTOR_ARRETE;
double repere_charge = 0.0;
int ticks_sans_glisser = 0;
int glissements = 0;
double vitesse_moyenne = 0.0;
bool graphique_trace = false;
