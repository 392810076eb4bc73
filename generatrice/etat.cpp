// The generator's state, all zero or false at start.
#include "etat.h"

float teta = 0;
float delta_teta = 0;
float old_teta = 0;
int t = 0;
bool volt1_selected = false;
bool volt2_selected = false;
bool volt3_selected = false;
bool champs_selected = false;
