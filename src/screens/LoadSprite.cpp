/*
 * Waits for a sprite to load by its key, then sets it on the image if that still exists.
 */
#include "screens/LoadSprite.h"

#include "core/content/Kivo4Addressables.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"

using namespace Engine;

namespace Kivo4 {

Task<> LoadSpriteInto(Ref<Image> image, std::string key) {
  const auto sprite = co_await Core::Kivo4Addressables::LoadAssetAsync<Sprite>(std::move(key));
  if (image)
    image->SetSprite(sprite);
}

} // namespace Kivo4
