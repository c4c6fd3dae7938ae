#pragma once

#include "engine/render/model/Geometry.h"

#include <span>

namespace Engine {

struct MeshPart;

/// Makes, colours, places and copies every part.
Geometry Bake(std::span<const MeshPart> parts);

} // namespace Engine
