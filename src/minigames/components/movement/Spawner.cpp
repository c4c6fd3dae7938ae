#include "minigames/components/movement/Spawner.h"

#include "engine/base/Random.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Spawner, type) {
  type.Base<MinigameComponent>()
      .Field("objectsToSpawn", &Spawner::objectsToSpawn)
      .Field("spawnedObjectsParent", &Spawner::spawnedObjectsParent)
      .Field("randomSpawnPosition", &Spawner::randomSpawnPosition)
      .Field("spawnAreaScale", &Spawner::spawnAreaScale)
      .Field("spawnedObjectRotation", &Spawner::spawnedObjectRotation)
      .Field("randomSpawnOrder", &Spawner::randomSpawnOrder)
      .Field("spawnDelay", &Spawner::spawnDelay)
      .Field("spawnCount", &Spawner::spawnCount)
      .Method("Spawn", &Spawner::Spawn);
  DescribeScaling(type, "spawnDelay", &Spawner::spawnDelayScaling);
  DescribeScaling(type, "spawnCount", &Spawner::spawnCountScaling);
}

void Spawner::OnStart() {
  if (objectsToSpawn.empty())
    throw InvalidOperationException(fmt::format(
        "Component Spawner on <{}>. No objects found to spawn. Please assign at least one object to spawn.", Name()));
  for (const auto& original : objectsToSpawn) {
    if (!original)
      throw InvalidOperationException(
          fmt::format("Component Spawner on <{}>. The list of objects to spawn contains a null index.", Name()));
    original->SetActive(false);
  }
}

Task<> Spawner::Spawn() {
  if (!componentRunning)
    co_return;
  spawnedIndexes.clear();
  if (spawnCountScaling.enabled)
    spawnCount = spawnCountScaling.At(DifficultyLevel());
  if (spawnDelayScaling.enabled)
    spawnDelay = spawnDelayScaling.At(DifficultyLevel());

  for (int i = 0; i < spawnCount && componentRunning; ++i) {
    if (spawnDelay > 0)
      co_await Delay(std::trunc(spawnDelay * 1000) / 1000);
    if (!IsAlive())
      co_return;
    if (const auto original = PickTemplate())
      CreateCopy(original);
  }
}

Ref<GameObject> Spawner::PickTemplate() {
  const int count = static_cast<int>(objectsToSpawn.size());
  if (count <= 1)
    return count == 1 ? objectsToSpawn.front() : nullptr;
  if (!randomSpawnOrder)
    return objectsToSpawn[objectsToSpawnIndex++ % count];

  int index;
  do
    index = Random::Range(0, count);
  while (std::ranges::count(spawnedIndexes, index) > 0);
  spawnedIndexes.push_back(index);
  if (spawnedIndexes.size() == objectsToSpawn.size())
    spawnedIndexes.clear();
  return objectsToSpawn[index];
}

void Spawner::CreateCopy(const Ref<GameObject>& original) {
  Placement placement{.position = original->GetTransform().Position(), .rotation = NoRotation, .active = false};
  if (randomSpawnPosition) {
    const auto draw = [] { return Random::Range(-0.5f, 0.5f); };
    placement.position = GetTransform().Position() + spawnAreaScale * Vec3{draw(), draw(), draw()};
    placement.rotation = glm::normalize(Quat(1, spawnedObjectRotation));
  }
  const auto copy = Instantiate(original, {}, placement);
  copy->SetParent(spawnedObjectsParent ? spawnedObjectsParent : Ref(&Owner()), Keep::WorldPlacement);
  copy->SetActive(true);
  for (const auto& component : copy->GetComponentsInChildren<MinigameComponent>(Search::All))
    component->TriggerSpawnEvent();
}

} // namespace Kivo4
