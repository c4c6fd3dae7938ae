#pragma once

#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"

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
  /// The session's mishap befalls the rightmost standing life, and the bean's power gets its roll to save it. A saved
  /// life keeps standing: the blow misses, and the bean dances.
  void PlayDeathAnimation();
  /// For 4.5 seconds at most.
  Engine::Task<> AwaitDeathAnimation();
  /// Stands up the leftmost fallen life.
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
    bool fallen = false;
  };

  void OnCreate() override;
  void OnStart() override;
  Engine::Task<> SpawnBeanLives();
  void PositionRow();
  Engine::Task<> SpawnFinalScoreBean();
  /// The row is built at the session's first round; at every later one it is brought to the lives that the session
  /// has now, which a power or the tutorial may have changed.
  Engine::Task<> OnMinigameScene();
  void MatchSessionLives();
  void OnSessionEnded();
  void DestroyBeans();
  /// Null outside the row, where an added life can lead.
  Life* LifeAt(int index);
  void Fell(Life& life);
  void Stand(Life& life);
  /// The death prop comes down on the life. A saved life shakes it off once it has struck.
  void Strike(const Life& life);
  Engine::Routine ShakeOff(Object prop);
  void ClearProp(const Life& life);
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
