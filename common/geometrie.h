// The machine's frame, shared by every figure of both programs: the centre
// around which the stator and the rotor are drawn, the rotor disc, and the
// angles that the figures are laid out on.
#ifndef GEOMETRIE_H
#define GEOMETRIE_H

// The machine centre, in client pixels. A point at radius r and angle a is
// (CENTRE_X + (int)(r cos a), CENTRE_Y + (int)(r sin a)): the offset is
// truncated toward zero before the centre is added, so that figures on
// opposite angles mirror exactly.
const int CENTRE_X = 260;
const int CENTRE_Y = 290;

// The disc around the centre inside which the rotor is drawn, and which
// CentralPaint wipes.
const int RAYON_ROTOR = 107;

// A click on the rotor, the same square in both programs: x 161 to 359,
// y 191 to 389.
inline bool SurRotor(int x, int y) {
  return CENTRE_X - 100 < x && x <= CENTRE_X + 99 && CENTRE_Y - 100 < y &&
         y <= CENTRE_Y + 99;
}

const double PI = 3.141592653589793;
const double PI_2 = 1.5707963267948966;
const double PI_3 = 1.0471975511965976;
const double PI_6 = 0.5235987755982988;
const double DEUX_PI_3 = 2.0943951023931953;
const double QUATRE_PI_3 = 4.1887902047863905;

#endif
