#pragma once

#include "engine/render/model/Surface.h"

namespace Engine {

struct MeshPart;

/// The part's own shape, bent and tapered but not yet placed. Empty for a group. `magnification` is how much larger it
/// will be in its model, which decides how finely curves are cut.
Surface ShapeOf(const MeshPart& part, float magnification);

} // namespace Engine
