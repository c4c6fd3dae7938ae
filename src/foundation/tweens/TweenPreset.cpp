/*
 * Registers the preset as an asset whose one registered field is its description.
 */
#include "foundation/tweens/TweenPreset.h"

#include "engine/reflect/Register.h"
#include "foundation/tweens/TweenEntry.h"

namespace Nimbrel::Tweening {

ENGINE_REGISTER(TweenPreset, type) {
  type.Base<Engine::Asset>().Field("tween", &TweenPreset::tween);
}

} // namespace Nimbrel::Tweening
