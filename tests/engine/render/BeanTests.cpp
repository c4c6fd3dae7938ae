/*
 * Spawns the bean from its template and checks that each controller finds what it refers to, and
 * that each death lays the bean down until it is revived, judged by the height of its hat.
 */
#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

using namespace Engine;

TEST(Bean, EveryControllerFindsItsJointsAndSounds) {
  Testing::Driver driver;
  const auto animator = driver.Spawn(R"({"template": "CH_Tibbly_01"})")->GetComponent<Animator>();
  for (const char* key : {"BeanActor", "BeanHub", "BeanCollection", "BeanCaged", "BeanLife", "BeanFinalScore"}) {
    animator->SetController(Assets::Load<AnimatorController>(key));
    EXPECT_THAT(animator->Problems(), testing::IsEmpty()) << key;
  }
}

TEST(Bean, StaysDeadUntilItIsRevived) {
  Testing::Driver driver;
  const auto animator =
      driver.Spawn(R"({"template": "CH_Tibbly_01", "Animator": {"controller": "BeanLife"}})")->GetComponent<Animator>();
  // A reference to the live transform, so each check below reads the height as it is then.
  const Transform& hat = driver.Find("Hat")->GetTransform();
  for (const char* death : {"PlayDeath1", "PlayDeath2", "PlayDeath3"}) {
    animator->SetTrigger(death);
    // Longer than it takes to fall, so a bean that got up again by itself would be caught too.
    driver.RunFor(4);
    EXPECT_LT(hat.Position().y, 0.5f) << death;
    animator->SetTrigger("PlayResurrection");
    driver.RunFor(1);
    EXPECT_GT(hat.Position().y, 0.9f) << death;
  }
}
