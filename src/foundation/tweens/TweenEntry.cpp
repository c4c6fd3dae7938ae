#include "foundation/tweens/TweenEntry.h"

namespace Nimbrel::Tweening {

using namespace Engine;

TweenData& TweenEntry::Tween() const {
  if (!currentTween) {
    currentTween = std::make_shared<TweenData>((preset ? preset->Tween() : tween).Clone());
    currentTween->SetTargetOverride(TargetOverride());
    currentTween->SetDurationOverride(overrideDuration);
    currentTween->SetDelayOverride(overrideDelay);
  }
  return *currentTween;
}

std::optional<std::string> TweenEntry::TargetOverride() const {
  if (overrideTarget.empty())
    return std::nullopt;
  return overrideTarget == OverrideTargetThis ? "" : overrideTarget;
}

const std::string& TweenEntry::TweenName() const {
  return preset && !entryName.empty() ? entryName : Tween().TweenName();
}

TweenEntry TweenEntry::Clone() const {
  TweenEntry clone = *this;
  clone.tween = tween.Clone();
  clone.entryName.clear();
  clone.ResetCurrentTween();
  return clone;
}

void TweenEntry::CopyPresetSettings() {
  ResetCurrentTween();
  tween = preset ? preset->Tween().Clone() : TweenData();
  if (!preset)
    return;
  if (const auto path = TargetOverride())
    tween.SetTargetPath(*path);
  if (!entryName.empty())
    tween.SetTweenName(entryName);
}

void TweenEntry::ReadJson(const JsonReader& reader) {
  // What a template's override says replaces the whole entry: half of one animation and half of another is neither.
  *this = {};
  if (reader.IsText() || reader.IsNull())
    reader.Read(preset);
  else if (reader.Member("animationType"))
    reader.Read(tween);
  else
    RecordFields(*this).Read(reader);
}

void TweenEntry::RemapReferences(Remapper& /*remapper*/) {
  // A copied component must not share the original's running state.
  tween = tween.Clone();
  ResetCurrentTween();
}

} // namespace Nimbrel::Tweening
