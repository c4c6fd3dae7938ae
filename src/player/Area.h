#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Sprite;
}

namespace Kivo4 {

class AreaItem;

/// Marks a character that belongs to an area.
class AreaCharacter : public Engine::Component {
  ENGINE_TYPE(AreaCharacter);
};

/// The root of an area's template: its decorations, all hidden at first, and where the hub's bean may walk.
class Area : public Engine::Component {
public:
  const std::vector<Engine::Ref<AreaItem>>& AreaItems() const { return areaItems; }
  const std::shared_ptr<Engine::Sprite>& AreaIcon() const { return areaIcon; }
  Engine::Ref<Engine::Transform> GetBeanSpawnLocation() const { return beanSpawnPoint; }
  const std::vector<Engine::Ref<Engine::GameObject>>& GetBeanWaypoints() const { return beanWayPoints; }
  /// In seconds.
  float GetMinWalkingTime() const { return minWalkingTime; }
  float GetMaxWalkingTime() const { return maxWalkingTime; }
  float GetMinIdleTime() const { return minIdleTime; }
  float GetMaxIdleTime() const { return maxIdleTime; }

  void HideAllItems();
  /// Unless `immediate` it takes a second and a half and sparkles. An unknown id is ignored.
  Engine::Task<> PlaceItem(std::string itemId, bool immediate);

private:
  void OnCreate() override;
  Engine::Ref<AreaItem> FindItem(const std::string& itemId) const;

  std::vector<Engine::Ref<AreaItem>> areaItems;
  Engine::Ref<AreaCharacter> areaCharacter;
  std::shared_ptr<Engine::Sprite> areaIcon;
  Engine::Ref<Engine::Transform> beanSpawnPoint;
  std::vector<Engine::Ref<Engine::GameObject>> beanWayPoints;
  float minWalkingTime = 1;
  float maxWalkingTime = 5;
  float minIdleTime = 3;
  float maxIdleTime = 5;

  ENGINE_TYPE(Area);
};

} // namespace Kivo4
