// The generator's instructions as a user reads them.
#include "commandes.h"
#include "credits.h"
#include "fixture.h"

namespace {

using ModeEmploiGeneratrice = Generatrice;

// In the top left, from the window's edge.
TEST_F(ModeEmploiGeneratrice, ReadableInTheWindowWithTheCredits) {
  VerifiePanneau(MODE_EMPLOI, AUTHOR_CREDIT, SCHOOL_CREDIT, 10);
}

} // namespace
