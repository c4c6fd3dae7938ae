/*
 * At a key press, copies the screen, enlarges the picture by a whole factor and saves it as a PNG
 * in the data folder. OnUpdate decides when, and Capture does the work within the same call.
 */
#include "ui/helpers/Screenshot.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"

using namespace Engine;

namespace Nimbrel {
namespace {

constexpr int LargestMultiplier = 16;

// Each source pixel becomes a block of `factor` by `factor`: at 2, columns 0 and 1 both read
// source column 0. The factor must be at least 1.
Bitmap Enlarged(const Bitmap& picture, int factor) {
  Bitmap large(picture.width * factor, picture.height * factor);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x)
      large.pixels[std::size_t(y) * large.width + x] = picture.pixels[y / factor * picture.width + x / factor];
  return large;
}

} // namespace

ENGINE_REGISTER(Screenshot, type) {
  type.Base<Component>()
      .Field("keyToHold", &Screenshot::keyToHold)
      .Field("keyToPress", &Screenshot::keyToPress)
      .Field("sizeMultiplier", &Screenshot::sizeMultiplier);
}

void Screenshot::OnUpdate() {
  const Input& input = App().Get<Input>();
  if (!input.KeyWentDown(keyToPress))
    return;
  // With no key to hold, the press alone is enough, and the loop below has nothing to visit.
  if (keyToHold.empty())
    Capture();
  for (const Key key : keyToHold)
    if (input.KeyHeld(key))
      Capture();
}

void Screenshot::Capture() const {
  const auto path = DataFolder() / ("Screenshot_" + DateTime::Now().ToString("yyyyMMdd_HHmmss") + ".png");
  // A multiplier of 0 or less counts as 1, which keeps Enlarged from dividing by zero.
  Enlarged(App().Get<Graphics>().Screenshot(), std::clamp(sizeMultiplier, 1, LargestMultiplier)).SavePng(path);
  Log::Info("Screenshot saving to: " + path.string());
}

} // namespace Nimbrel
