#pragma once

#include "core/DifficultyScalingCalculator.h"
#include "engine/base/Object.h"

#include <cctype>
#include <string>

namespace Kivo4 {

/// How one setting of a component follows the session's difficulty.
template <class T> struct DifficultyScaling {
  bool enabled = false;
  T atDefault{};
  T atCapped{};
  int steps = 0;

  T At(int level) const { return DifficultyScalingCalculator::ValueAtLevel(atDefault, atCapped, steps, level); }
};

/// Registers the four fields that go with a setting. For "duration" they are `scaleDurationWithDifficulty`,
/// `durationAtDefaultDifficulty`, `durationAtCappedDifficulty` and `durationDifficultySteps`.
template <class Class, class T>
void DescribeScaling(Engine::TypeBuilder<Class>& type, const std::string& setting,
                     DifficultyScaling<T> Class::* scaling) {
  const auto describe = [&]<class V>(const std::string& name, V DifficultyScaling<T>::* part) {
    type.Property(
        name, [=](Class& owner) { return owner.*scaling.*part; },
        [=](Class& owner, V value) { owner.*scaling.*part = value; });
  };
  describe("scale" + (static_cast<char>(std::toupper(setting.front())) + setting.substr(1)) + "WithDifficulty",
           &DifficultyScaling<T>::enabled);
  describe(setting + "AtDefaultDifficulty", &DifficultyScaling<T>::atDefault);
  describe(setting + "AtCappedDifficulty", &DifficultyScaling<T>::atCapped);
  describe(setting + "DifficultySteps", &DifficultyScaling<T>::steps);
}

} // namespace Kivo4
