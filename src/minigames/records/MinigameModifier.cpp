/*
 * Registers the two modifier records for reflection, both as kinds of Asset, pairing a string name
 * with each of their public fields so that the values can be reached by name.
 */
#include "minigames/records/MinigameModifier.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(MinigameModifier, type) {
  type.Base<Asset>()
      .Field("ModifierName", &MinigameModifier::ModifierName)
      .Field("Modifier", &MinigameModifier::Modifier)
      .Field("MinigameModifierLocID", &MinigameModifier::MinigameModifierLocID)
      .Field("ModifierPercentageChanceRegular", &MinigameModifier::ModifierPercentageChanceRegular)
      .Field("ModifierPercentageChanceMaxDiff", &MinigameModifier::ModifierPercentageChanceMaxDiff);
}

// The rotation holds shared pointers, so several playlists can refer to one and the same modifier.
ENGINE_REGISTER(MinigamePlaylistModifiers, type) {
  type.Base<Asset>()
      .Field("ModifierApplicationDuration", &MinigamePlaylistModifiers::ModifierApplicationDuration)
      .Field("ModifierDuration", &MinigamePlaylistModifiers::ModifierDuration)
      .Field("ModifiersInRotation", &MinigamePlaylistModifiers::ModifiersInRotation);
}

} // namespace Kivo4
