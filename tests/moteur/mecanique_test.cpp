// The motor's mechanics, run headless tick after tick.
#include <math.h>

#include "moteur_test.h"

namespace {

class Mecanique : public Moteur {};

bool Trace(const pf::DrawCall &c) {
  return c.kind == pf::Draw::Polyline && c.pen_width == 3 &&
         (c.pen_colour == RGB(0, 0, 0) || c.pen_colour == RGB(155, 155, 0));
}
int Points_traces(const std::vector<pf::DrawCall> &calls) {
  int n = 0;
  for (auto &c : calls)
    n += Trace(c);
  return n;
}

TEST_F(Mecanique, WithoutClicksNothingMovesAndNothingIsPlotted) {
  auto calls = Journal([&] { Tick(500); });
  EXPECT_TRUE(EtatActuel() == ETAT_INITIAL);
  EXPECT_EQ(Points_traces(calls), 0);
}

// A brake on a stopped rotor, supply off: the first tick's negative speed
// is replaced by the brake term for negative speeds, so the rotor creeps
// towards positive angles and nothing is plotted.
TEST_F(Mecanique, BrakeWithTheSupplyOffMakesTheRotorCreep) {
  Gauche(FREIN_X, FREIN_Y);
  ASSERT_EQ(frein, 0.5);
  const double attendu[] = {1e-5, 1.999e-5, 9.97e-6, 1.996e-5};
  std::vector<pf::DrawCall> calls;
  for (double v : attendu) {
    auto c = Journal([&] { Tick(); });
    calls.insert(calls.end(), c.begin(), c.end());
    EXPECT_NEAR(delta_alpha, v, 5e-9);
  }
  auto c = Journal([&] { Tick(1000); });
  EXPECT_EQ(Points_traces(calls) + Points_traces(c), 0);
  EXPECT_GT(alpha, 0.0);
  EXPECT_GT(delta_alpha, 0.0);
}

// The torque law the steps amount to: -30 sin(teta - alpha + pi/6).
TEST_F(Mecanique, TorqueFollowsTheAngleBetweenFieldAndRotor) {
  Gauche(ALIM_X, ALIM_Y, 3);
  for (int i = 0; i < 300; i++) {
    Tick();
    EXPECT_NEAR(couple, -30 * sin(teta - alpha + 0.5235987755982988), 1e-9);
    EXPECT_EQ(couple_nord, couple_nord_0 + couple_nord_M_PI3);
    EXPECT_NEAR(couple_nord, couple_sud, 1e-9);
  }
}

// From rest, straight to k steps: up to seven the rotor pulls into step,
// from eight on it only swings.
TEST_F(Mecanique, PullInFromRestUpToSevenSteps) {
  for (int k = 1; k <= 10; k++) {
    EtatAuDepart();
    Gauche(ALIM_X, ALIM_Y, k);
    double v = VitesseMoyenne(10000, 2000);
    if (k <= 7)
      EXPECT_NEAR(v, delta_teta, 2e-5) << k << " steps";
    else
      EXPECT_GT(v, -0.004) << k << " steps";
  }
}

// Raised a step at a time with the rotor settled in between, the rotor
// follows up to the fastest step, its point near (711, 180).
TEST_F(Mecanique, FollowsStepByStepUpToTheFastest) {
  for (int k = 1; k <= 10; k++) {
    Gauche(ALIM_X, ALIM_Y);
    double v = VitesseMoyenne(3000, 1000);
    EXPECT_NEAR(v, -k * PAS, 1e-4) << k;
  }
  Tick(1000);
  EXPECT_NEAR(delta_teta, -0.06283185307179585, 1e-17);
  auto calls = Journal([&] { Tick(); });
  ASSERT_GE(calls.size(), 2u);
  const pf::DrawCall &point = calls.back();
  ASSERT_EQ(point.points.size(), 2u);
  EXPECT_NEAR(point.points[0].x, 711, 3);
  EXPECT_NEAR(point.points[0].y, 180, 3);
  EXPECT_EQ(point.pen_colour, RGB(0, 0, 0));
}

// At the fastest step, a brake raised 0.5 at a time holds the rotor in
// step up to 26.5, where the torque settles at brake plus friction; at 27
// the rotor falls out of step.
TEST_F(Mecanique, BrakeHeldTo26AndAHalfAtTheFastestStep) {
  for (int k = 1; k <= 10; k++) {
    Gauche(ALIM_X, ALIM_Y);
    Tick(1000);
  }
  while (frein < 26.5) {
    Gauche(FREIN_X, FREIN_Y);
    Tick(1000);
  }
  ASSERT_EQ(frein, 26.5);
  Tick(3000);
  double a0 = alpha, somme = 0;
  for (int i = 0; i < 3000; i++) {
    Tick();
    somme += couple;
  }
  EXPECT_NEAR((alpha - a0) / 3000, delta_teta, 1e-5);
  EXPECT_NEAR(somme / 3000, 26.5 + 50 * 0.06283185307179587, 0.1);

  Gauche(FREIN_X, FREIN_Y);
  ASSERT_EQ(frein, 27.0);
  EXPECT_GT(VitesseMoyenne(3000, 3000), -0.004);
}

} // namespace
