#pragma once

#include "engine/base/Object.h"
#include "engine/tasks/Task.h"

namespace Engine {
class Image;
}

namespace Kivo4 {

/// The image keeps its picture if the load fails, and may be destroyed meanwhile.
Engine::Task<> LoadSpriteInto(Engine::Ref<Engine::Image> image, std::string key);

} // namespace Kivo4
