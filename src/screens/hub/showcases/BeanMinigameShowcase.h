#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class AnimatorController;
class Camera;
} // namespace Engine

namespace Kivo4 {

/// The equipped bean during a session: a row of it, one for each life, and a big one on the result screen. The HUD
/// shows both through their cameras.
class BeanMinigameShowcase : public Engine::Component {
public:
  static Engine::Ref<BeanMinigameShowcase> Instance();
  static bool IsTablet();

  void ToggleActiveBeanLives(bool toggle) { beanLifeContrainer->SetActive(toggle); }
  /// The session's mishap befalls the rightmost life, and the bean's power gets its roll to save it.
  void PlayDeathAnimation();
  /// For 4.5 seconds at most.
  Engine::Task<> AwaitDeathAnimation();
  Engine::Task<> BeanLifeReviveAnim();
  /// 1 for the arrow, 2 for the tombstone, 3 for the boulder; -1 until the row is built.
  int GetDeathTriggerNumber() const { return deathTriggerNum; }

  Engine::Ref<Engine::Camera> BeanLifeCamera;
  Engine::Ref<Engine::Camera> FinalScoreScreenCamera;

private:
  using Object = Engine::Ref<Engine::GameObject>;

  struct Life {
    Object bean;
    Engine::Ref<Engine::Animator> animator;
    Object deathProp;
  };

  void OnCreate() override;
  void OnStart() override;
  Engine::Task<> SpawnBeanLives();
  void PositionRow();
  Engine::Task<> SpawnFinalScoreBean();
  void OnSessionEnded();
  void DestroyBeans();
  /// Null outside the row, where a saved or an added life can lead.
  const Life* LifeAt(int index) const;
  std::string DeathTrigger() const { return "PlayDeath" + std::to_string(deathTriggerNum); }

  Object beanLifeContrainer;
  Object finalScoreScreenContrainer;
  Object beanParentObject;
  float beanLifeVerticalPos = 1.5f;
  /// The width of one life bean in the world. Where the row gives a bean less room, the beans are made smaller.
  float beanWidth = 1;
  Object arrowPropObject, tombStonePropObject, boulderPropObject;
  std::shared_ptr<Engine::AnimatorController> beanLifeAnimatorController;
  std::shared_ptr<Engine::AnimatorController> finalScoreScreenBeanAnimatorController;
  Object finalScoreScreenParentPhone, finalScoreScreenParentTablet;

  /// From the left.
  std::vector<Life> row;
  int deathTriggerNum = -1;
  int beanLivesLeft = -1;
  bool hasCreatedLivesThisRun = false;
  Engine::Ref<Engine::Animator> currentDeathAnimator;
  Object finalScoreScreenBean;
  /// Cancelled when the beans are destroyed, for those that are still loading.
  Engine::CancellationSource spawning;

  ENGINE_TYPE(BeanMinigameShowcase);
};

} // namespace Kivo4
