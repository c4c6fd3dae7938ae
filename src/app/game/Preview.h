#pragma once

#include <string>
#include <vector>

namespace Kivo4 {

struct PreviewOptions {
  /// The key of a scene, template, mesh or drawing, or the path of a scene or template file.
  std::string subject;
  /// Objects to switch on and off, by name.
  std::vector<std::string> show, hide;
  /// Set on each animator that knows them.
  std::vector<std::string> triggers;
  /// How far the camera that frames a model goes around it, in degrees.
  float turn = 20;
};

/// Puts one piece of content on its own into the running application, with a canvas or a camera if it lacks one.
void ShowPreview(const PreviewOptions& options);

} // namespace Kivo4
