#pragma once

#include "engine/content/Asset.h"
#include "engine/reflect/Enum.h"
#include "ui/localisation/LocID.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EMinigameModifier, DeathMode, GreedOrGrave, Slower, UpsideDown, QuogsVomit, FasterFasterer);

/// A twist on a few rounds.
class MinigameModifier : public Engine::Asset {
public:
  /// The HUD's banner plays the trigger "Play" followed by this.
  std::string ModifierName;
  EMinigameModifier Modifier = EMinigameModifier::DeathMode;
  Nimbrel::Localisation::LocID MinigameModifierLocID;
  float ModifierPercentageChanceRegular = 0;
  float ModifierPercentageChanceMaxDiff = 0;

private:
  ENGINE_TYPE(MinigameModifier);
};

/// When modifiers come in one kind of session.
class MinigamePlaylistModifiers : public Engine::Asset {
public:
  /// The rounds between two new modifiers, and the rounds that one lasts.
  float ModifierApplicationDuration = 0;
  float ModifierDuration = 0;
  std::vector<std::shared_ptr<MinigameModifier>> ModifiersInRotation;

private:
  ENGINE_TYPE(MinigamePlaylistModifiers);
};

} // namespace Kivo4
