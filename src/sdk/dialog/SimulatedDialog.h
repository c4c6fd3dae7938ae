#pragma once

#include "engine/scene/Component.h"

namespace Sdk {

/// A yes-or-no dialog of a simulated phone service. It lies above everything, outlives scenes and takes all input while
/// it is open. Its templates place "SimulatedDialog" and override the texts, and give them in the languages that a
/// phone may be set to, as a phone's own screens would.
class SimulatedDialog : public Engine::Component {
public:
  /// Shows that template until the player answers; the back key declines. A `title` replaces its own.
  static Engine::Task<bool> Ask(std::string templateKey, std::string title = {});

private:
  void OnUpdate() override;
  void Close(bool accept);
  void Translate();

  /// By the device's language, then by the name of the object whose label it replaces.
  std::map<std::string, std::map<std::string, std::string>> translations;
  Engine::CompletionSource<bool> answer;

  ENGINE_TYPE(SimulatedDialog);
};

} // namespace Sdk
