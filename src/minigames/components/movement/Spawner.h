#pragma once

#include "minigames/components/DifficultyScaling.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

/// Makes copies of its templates, one after another, and starts their components.
class Spawner : public MinigameComponent {
public:
  /// Each copy, the first too, comes after the delay. Runs may overlap.
  Engine::Task<> Spawn();

private:
  void OnStart() override;
  Engine::Ref<Engine::GameObject> PickTemplate();
  Engine::Ref<Engine::GameObject> SpawnedParent();
  /// A copy at the top of the scene before it comes to life: made now, or one of those made ahead.
  Engine::Ref<Engine::GameObject> TakeCopy(const Engine::Ref<Engine::GameObject>& original,
                                           const Engine::Placement& placement);
  void CreateCopy(const Engine::Ref<Engine::GameObject>& original);

  std::vector<Engine::Ref<Engine::GameObject>> objectsToSpawn;
  Engine::Ref<Engine::GameObject> spawnedObjectsParent;
  /// In a box around the spawner, instead of where the template is.
  bool randomSpawnPosition = false;
  Engine::Vec3 spawnAreaScale{1};
  /// For random places: x, y and z of a quaternion whose w is 1.
  Engine::Vec3 spawnedObjectRotation{1};
  /// Each template comes once before any comes again.
  bool randomSpawnOrder = false;
  float spawnDelay = 0;
  int spawnCount = 0;
  DifficultyScaling<float> spawnDelayScaling;
  DifficultyScaling<int> spawnCountScaling;

  std::vector<int> spawnedIndexes;
  int objectsToSpawnIndex = 0;
  /// For each template, copies made as the scene loads for one run, so that play does not pay for making them.
  std::vector<std::vector<std::shared_ptr<Engine::GameObject>>> madeAhead;

  ENGINE_TYPE(Spawner);
};

} // namespace Kivo4
