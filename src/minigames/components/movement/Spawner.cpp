/*
 * Spawns copies of template objects, one by one. OnStart hides the templates and, unless the
 * component already runs, makes a stock of copies large enough for one run. Spawn then repeats the
 * same steps for its count: wait, let PickTemplate choose, and let CreateCopy take a copy from the
 * stock or a new one, place it, activate it and trigger the spawn event of its components.
 */
#include "minigames/components/movement/Spawner.h"

#include "engine/base/Random.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Cloner.h"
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
  // Made only while the scene loads, not all at once in play. Each template comes in turn, or once before any comes
  // again, so a run takes this many of each at most.
  if (componentRunning)
    return;
  // The list never holds more than one entry for each template, so this room lasts for all later
  // picks.
  spawnedIndexes.reserve(objectsToSpawn.size());
  const int count = spawnCountScaling.enabled ? spawnCountScaling.At(DifficultyLevel()) : spawnCount;
  // Rounded up, so that no template runs short: 7 copies from 3 templates need (7 + 3 - 1) / 3 = 3
  // of each.
  const int each = (count + static_cast<int>(objectsToSpawn.size()) - 1) / static_cast<int>(objectsToSpawn.size());
  madeAhead.resize(objectsToSpawn.size());
  for (std::size_t i = 0; i < objectsToSpawn.size(); ++i)
    for (int made = 0; made < each; ++made)
      madeAhead[i].push_back(CopyAhead(*objectsToSpawn[i]));
  // They stay below it once spawned.
  SpawnedParent()->MakeRoomForChildren(static_cast<std::size_t>(each) * objectsToSpawn.size());
}

Task<> Spawner::Spawn() {
  if (!componentRunning)
    co_return;
  // A run begins a fresh round of random picks. Picks in turn are not reset: with 3 templates and
  // runs of 4 copies, the second run begins with the second template.
  spawnedIndexes.clear();
  if (spawnCountScaling.enabled)
    spawnCount = spawnCountScaling.At(DifficultyLevel());
  if (spawnDelayScaling.enabled)
    spawnDelay = spawnDelayScaling.At(DifficultyLevel());

  for (int i = 0; i < spawnCount && componentRunning; ++i) {
    // The delay is cut to whole milliseconds, so 0.2509 becomes 0.25.
    if (spawnDelay > 0)
      co_await Delay(std::trunc(spawnDelay * 1000) / 1000);
    // The spawner may have been destroyed during the delay, and its members must not be touched
    // after that.
    if (!IsAlive())
      co_return;
    if (const auto original = PickTemplate())
      CreateCopy(original);
  }
}

Ref<GameObject> Spawner::PickTemplate() {
  const int count = static_cast<int>(objectsToSpawn.size());
  // An empty list gives null, for which Spawn makes no copy. A single template needs no draw.
  if (count <= 1)
    return count == 1 ? objectsToSpawn.front() : nullptr;
  if (!randomSpawnOrder)
    return objectsToSpawn[objectsToSpawnIndex++ % count];

  int index;
  // Draws until it hits an index not yet used in this round. The loop can end because the list is
  // emptied as soon as it is full, so one index at least is free.
  do
    index = Random::Range(0, count);
  while (std::ranges::count(spawnedIndexes, index) > 0);
  spawnedIndexes.push_back(index);
  // After 2, 0 and 1 from three templates the round is over. The next draw is open to all again
  // and may even repeat the 1.
  if (spawnedIndexes.size() == objectsToSpawn.size())
    spawnedIndexes.clear();
  return objectsToSpawn[index];
}

Ref<GameObject> Spawner::SpawnedParent() {
  return spawnedObjectsParent ? spawnedObjectsParent : Ref(&Owner());
}

Ref<GameObject> Spawner::TakeCopy(const Ref<GameObject>& original, const Placement& placement) {
  const auto index = static_cast<std::size_t>(std::ranges::find(objectsToSpawn, original) - objectsToSpawn.begin());
  // There is no stock if the component was already running at the start, and it is used up after
  // about one run. Copies are then made on the spot.
  if (index >= madeAhead.size() || madeAhead[index].empty())
    return Instantiate(original, {}, placement);
  // Ownership leaves the stock here, and this pointer keeps the copy alive until PlaceCopy has
  // returned.
  const std::shared_ptr<GameObject> copy = std::move(madeAhead[index].back());
  madeAhead[index].pop_back();
  return PlaceCopy(copy, placement);
}

void Spawner::CreateCopy(const Ref<GameObject>& original) {
  // The copy stays inactive until it has its place and its parent, so its components do not wake
  // up somewhere else.
  Placement placement{.position = original->GetTransform().Position(), .rotation = NoRotation, .active = false};
  if (randomSpawnPosition) {
    const auto draw = [] { return Random::Range(-0.5f, 0.5f); };
    // Each axis is drawn by itself. An area scale of (4, 1, 2) gives offsets of up to 2, 0.5 and 1
    // to either side of the spawner.
    placement.position = GetTransform().Position() + spawnAreaScale * Vec3{draw(), draw(), draw()};
    // Normalising makes it a pure rotation. The default (1, 1, 1) gives a quaternion of four times
    // 0.5, a turn of 120 degrees about the diagonal.
    placement.rotation = glm::normalize(Quat(1, spawnedObjectRotation));
  }
  const auto copy = TakeCopy(original, placement);
  // Keeping the world placement stops the parent's own position, rotation and scale from shifting
  // the copy.
  copy->SetParent(SpawnedParent(), Keep::WorldPlacement);
  copy->SetActive(true);
  copy->ForEachInChildren<MinigameComponent>(
      Search::All, [](const Ref<MinigameComponent>& component) { component->TriggerSpawnEvent(); });
}

} // namespace Kivo4
