// The motor's instructions as a user reads them.
#include "commandes.h"
#include "credits.h"
#include "moteur_test.h"

namespace {

using ModeEmploiMoteur = Moteur;

// In the lower right, under the chart, a margin left to the window's edge.
TEST_F(ModeEmploiMoteur, ReadableInTheWindowWithTheCredits) {
  VerifiePanneau(MODE_EMPLOI, AUTHOR_CREDIT, SCHOOL_CREDIT, 10);
}

} // namespace
