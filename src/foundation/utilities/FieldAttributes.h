// What a class may declare of its fields: `type.Declare(IgnoreValidationAttribute{{{"spare"}}})`. All but the first are
// for editing tools and do nothing while the game runs.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

namespace Nimbrel::Attributes {

struct FieldAttribute {
  std::vector<std::string> Fields;
};

/// They may be left unassigned.
struct IgnoreValidationAttribute : FieldAttribute {};

struct MinMaxRangeAttribute : FieldAttribute {
  Engine::Vec2 MinMaxBounds;
};

struct ObjectTagAttribute : FieldAttribute {};
struct PhysicsLayerAttribute : FieldAttribute {};
struct ReadOnlyAttribute : FieldAttribute {};
struct ReadOnlyDuringPlayAttribute : FieldAttribute {};

/// Names the member that labels each entry of a list.
struct SubPropertyLabelAttribute : FieldAttribute {
  std::string SubProperty;
};

} // namespace Nimbrel::Attributes
