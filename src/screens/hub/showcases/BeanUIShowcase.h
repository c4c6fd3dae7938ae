/*
 * Keeps a container, a spawn point and an animator controller for each place where a bean can
 * appear. The void spawn calls detach their coroutine and return before the model is loaded, while
 * the Task calls can be awaited.
 */
#pragma once

#include "engine/scene/Component.h"
#include "screens/hub/showcases/HubBean.h"

namespace Engine {
class AnimatorController;
class Camera;
} // namespace Engine

namespace Kivo4 {

/// Shows beans outside minigames, on three stages: the hub's area, the collection screen and the cage of a reward.
class BeanUIShowcase : public Engine::Component {
public:
  static Engine::Ref<BeanUIShowcase> Instance();

  void SpawnBeanWorldHub() { SpawnHubBean().Detach(); }
  void DestroyBeanWorldObject();

  void SetCollectibleBean(std::string beanDisplayName) { SpawnCollectionBean(std::move(beanDisplayName)).Detach(); }
  // True from the start of a collection bean's load until that load ends, whether or not the bean
  // is kept.
  bool IsSelectingNewBean() const { return isSelectingNewBean; }
  // Hides or shows the loaded bean without releasing it; does nothing when there is none.
  void ToggleCollectablesBean(bool show);
  void DestroyCollectionsBeans();

  /// Grants the bean, and puts it in the cage.
  Engine::Task<> SpawnBeanToUnlock(std::string beanDisplayName);
  Engine::Task<> UnlockBeanFromCage();
  void HideBeanCageUnlock();
  Engine::Task<> GiveRewardBean(std::string beanDisplayName);

  Engine::Ref<Engine::Camera> BeanCollectiblesCamera;

private:
  using Object = Engine::Ref<Engine::GameObject>;
  using Controller = std::shared_ptr<Engine::AnimatorController>;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnSessionStarted();
  Engine::Task<> SpawnHubBean();
  Engine::Task<> SpawnCollectionBean(std::string name);

  Object collectiblesContrainer, areaRewardContainer, beanWorldHubContrainer;
  Object collectiblesBeanSpawnPoint, areaRewardBeanSpawnPoint, beanHubWorldSpawnPoint;
  Controller beanCollectionsAnimatorController, beanUnlockAnimator, beanHubWorldAnimatorController;
  Engine::Ref<Engine::Animator> cageAnimator;
  // World units per second: at 1, a frame of 0.02 seconds moves the hub bean by 0.02.
  float beanSpeed = 1;

  // Owns the hub's model once it is loaded, and destroys it when another is adopted.
  HubBean hubBean;
  Object collectiblesBean, areaRewardBean;
  bool isSelectingNewBean = false;

  ENGINE_TYPE(BeanUIShowcase);
};

} // namespace Kivo4
