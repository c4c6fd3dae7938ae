#pragma once

#include "engine/tasks/Task.h"

/// A simulated sign-in: a marked dialog that hands out one made-up identity for each installation. Only the stand-in
/// host accepts it.
namespace Sdk::AppleSignIn {

/// Everywhere but on Android.
bool IsAvailable();
/// The identity token; none when the player declines, and at once where it is not available.
Engine::Task<std::optional<std::string>> SignIn();

} // namespace Sdk::AppleSignIn
