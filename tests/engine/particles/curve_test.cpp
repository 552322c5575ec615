#include <gtest/gtest.h>

#include "engine/particles/particle_settings.h"

namespace engine {
namespace {

TEST(CurveTest, EvaluatesKeysInAnyOrderHoldingTheOuterOnes) {
  const Curve rising{.keys = {{0.8f, 1}, {0.2f, 0}}, .multiplier = 3};
  const Curve step{.keys = {{0, 0}, {0.5f, 1}, {0.5f, 2}, {1, 4}}};
  struct Case {
    const Curve& curve;
    float time;
    float value;
  };
  const Curve none;
  const Curve doubled_none{.multiplier = 2};
  for (const Case& c : {
           Case{none, 0.3f, 1},
           Case{doubled_none, 0.3f, 2},
           Case{rising, -1, 0},
           Case{rising, 0.2f, 0},
           Case{rising, 0.5f, 1.5f},
           Case{rising, 0.8f, 3},
           Case{rising, 5, 3},
           // Of two keys at 0.5 the later in the list leads up to it, and the earlier holds from it on.
           Case{step, 0.25f, 1},
           Case{step, 0.5f, 1},
           Case{step, 0.75f, 2.5f},
       }) {
    SCOPED_TRACE(testing::Message() << "time " << c.time);
    EXPECT_NEAR(c.curve.At(c.time), c.value, 1e-5f);
  }
}

TEST(GradientTest, ColoursAndAlphasFollowTheirOwnKeys) {
  // The smoke's white: two colour keys at 0, the first of which holds.
  const Gradient idle{.colors = {{0, kWhite}, {0, kBlack}}, .alphas = {{0, 1}, {0.06f, 0}}};
  EXPECT_EQ(idle.At(0), kWhite);
  EXPECT_EQ(idle.At(0.5f), kWhite.WithAlpha(0));
  EXPECT_NEAR(idle.At(0.03f).a, 0.5f, 1e-5f);

  const Gradient fade{.colors = {{1, kBlack}, {0, kWhite}}};
  EXPECT_EQ(fade.At(0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Gradient{}.At(0.7f), kWhite);
}

}  // namespace
}  // namespace engine
