/*
 * Boots the game from content delivery: it settles the content version, checks that the framework
 * prefab needs no download, and instantiates it with retries. Progress and timings go to the log.
 * The loader's object is destroyed after the last step, whether or not the framework could be
 * created.
 */
#include "framework/GameFrameworkLoader.h"

#include "core/content/RuntimeAddressableVariables.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/content/ContentDelivery.h"
#include "engine/reflect/Register.h"

using namespace Engine;
using Kivo4::Utilities::RuntimeAddressableVariables;

namespace Kivo4::Framework {

namespace {

constexpr int Tries = 3;
constexpr double SecondsBetweenTries = 2;

// Drops the fraction: from 2.0 to 3.2345 seconds gives 1234.
long long MillisecondsSince(double start) {
  return static_cast<long long>((Time::SinceStart() - start) * 1000);
}

// Installed as an id transform but used for its logging: the id is returned unchanged.
std::string LogLocation(const ContentLocation& location) {
  Log::Info("Internal Id: {}\nProvider Id: {}\nPrimary Key: {}\nHas Dependencies: {}", location.InternalId,
            location.ProviderId, location.PrimaryKey, FormatBool(location.HasDependencies()));
  for (const std::string& dependency : location.Dependencies)
    Log::Info("Dependency: {}", dependency);
  return location.InternalId;
}

} // namespace

ENGINE_REGISTER(GameFrameworkLoader, type) {
  type.Base<Component>().Field("gameFrameworkPrefab", &GameFrameworkLoader::gameFrameworkPrefab);
}

Task<> GameFrameworkLoader::Load() {
  double start = Time::SinceStart();
  Log::Info("Fetching the content catalogue version");
  co_await RuntimeAddressableVariables::InitRuntimeVariables();
  Log::Info("Content build version is {}, took {}ms", RuntimeAddressableVariables::BuildVersion(),
            MillisecondsSince(start));
  ContentDelivery::SetInternalIdTransform(&LogLocation);

  Log::Info("Loading Game Framework");
  start = Time::SinceStart();
  // A size above zero is logged as an error, yet loading goes on.
  if (const std::int64_t size = co_await ContentDelivery::DownloadSize(gameFrameworkPrefab); size > 0)
    Log::Error("Game framework download size is not zero: {}", size);

  if (co_await InstantiateGameFramework())
    Log::Info("Finished loading Game Framework, took {}ms", MillisecondsSince(start));
  else
    Log::Error("The Game Framework could not be created in {} tries", Tries);
  Owner().Destroy();
}

// Every failure is logged and followed by the wait, so three failures add six seconds, which the
// caller's timing includes.
Task<bool> GameFrameworkLoader::InstantiateGameFramework() {
  for (int attempt = 0; attempt < Tries; ++attempt) {
    const Error error = co_await ContentDelivery::Instantiate(gameFrameworkPrefab).Settled();
    if (!error)
      co_return true;
    Log::Exception(error);
    co_await RealDelay(SecondsBetweenTries);
  }
  co_return false;
}

} // namespace Kivo4::Framework
