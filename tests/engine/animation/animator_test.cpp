#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr Vec3 kArmRest{1, 0, 0};

// A figure whose arm waves once and holds, and whose head (two levels down) nods for ever.
class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    arm->SetParent(figure);
    arm->SetLocalPosition(kArmRest);
    arm->SetLocalRotation(Euler(0, 30, 0));
    body->SetParent(figure);
    head->SetParent(body);
    Animator::Clips clips;
    clips["wave"] = {.tracks = {{"arm", {{0, Vec3{0}, Vec3{0}}, {1, {0, 0, 90}, {0, 1, 0}}}}}};
    clips["nod"] = {.tracks = {{"head", {{0, Vec3{0}}, {0.5f, {40, 0, 0}}, {1, Vec3{0}}}}}, .loops = true};
    animator = figure->Add<Animator>(std::move(clips));
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStepTime)); ++i) {
      scene.BeginStep();
      scene.EndStep();
    }
  }

  // The arm's turn about z from its rest pose.
  float ArmTurn() const { return EulerAngles(glm::inverse(Euler(0, 30, 0)) * arm->LocalRotation()).z; }
  float HeadNod() const { return EulerAngles(head->LocalRotation()).x; }

  Scene scene;
  Handle<Object> figure = scene.Create("bear");
  Handle<Object> arm = scene.Create("arm");
  Handle<Object> body = scene.Create("body");
  Handle<Object> head = scene.Create("head");
  Handle<Animator> animator;
};

TEST_F(AnimatorTest, ReachesTheKeyedPoseEasedAndHoldsIt) {
  EXPECT_EQ(animator->Playing(), "");
  Run(1);
  EXPECT_NEAR(ArmTurn(), 0, 1e-3f);  // at rest until a trigger
  animator->SetTrigger("wave");
  EXPECT_EQ(animator->Playing(), "wave");
  Run(0.26f);
  EXPECT_NEAR(ArmTurn(), 15.1f, 0.1f);  // faded in by now, and eased: slow to start (straight would be 23.4)
  Run(0.24f);
  EXPECT_NEAR(ArmTurn(), 45, 0.1f);  // halfway: half the turn
  Run(0.5f);
  EXPECT_NEAR(ArmTurn(), 90, 0.1f);
  Run(3);
  EXPECT_NEAR(ArmTurn(), 90, 0.1f);
  EXPECT_NEAR(glm::distance(arm->LocalPosition(), kArmRest + Vec3{0, 1, 0}), 0, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadesAndSendsPartsWithNoTrackBackToRest) {
  animator->SetTrigger("wave");
  Run(2);
  animator->SetTrigger("nod");
  Run(0.1f);
  // Part of the way back: neither the held pose nor rest.
  EXPECT_GT(ArmTurn(), 10);
  EXPECT_LT(ArmTurn(), 80);
  Run(0.2f);
  EXPECT_NEAR(ArmTurn(), 0, 0.1f);
  EXPECT_NEAR(glm::distance(arm->LocalPosition(), kArmRest), 0, 1e-4f);
}

TEST_F(AnimatorTest, LoopsAtItsSpeed) {
  animator->SetTrigger("nod");
  Run(0.5f);
  EXPECT_NEAR(HeadNod(), 40, 0.1f);
  Run(0.5f);
  EXPECT_NEAR(HeadNod(), 0, 0.1f);
  Run(0.5f);
  EXPECT_NEAR(HeadNod(), 40, 0.1f);

  animator->speed = 2;
  Run(0.5f);  // a whole loop
  EXPECT_NEAR(HeadNod(), 40, 0.1f);
  Run(0.26f);  // half of it, to the step
  EXPECT_NEAR(HeadNod(), 0, 0.5f);
  animator->speed = 0;
  Run(0.1f);
  const float frozen = HeadNod();
  Run(0.3f);
  EXPECT_EQ(HeadNod(), frozen);
}

TEST_F(AnimatorTest, RepeatedUnknownOrHiddenTriggersChangeNothing) {
  animator->SetTrigger("wave");
  Run(0.5f);
  animator->SetTrigger("wave");  // does not start it again
  animator->SetTrigger("somersault");
  EXPECT_EQ(animator->Playing(), "wave");
  Run(0.5f);
  EXPECT_NEAR(ArmTurn(), 90, 0.1f);

  animator->SetTrigger("nod");
  figure->SetActive(false);
  Run(1);  // hidden: not stepped
  figure->SetActive(true);
  EXPECT_NEAR(ArmTurn(), 90, 0.1f);
}

}  // namespace
}  // namespace engine
