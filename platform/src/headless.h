// Extra control of the headless backend for the layer's own tests.
#ifndef PF_HEADLESS_H
#define PF_HEADLESS_H

#include "backend.h"

namespace pf {

// Moves the virtual clock forward, as if the program had been busy that long
// without looking at its queue.
void headless_advance(Micros us);

} // namespace pf

#endif
