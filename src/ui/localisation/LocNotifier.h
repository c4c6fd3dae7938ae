#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::Localisation {

/// Lets buttons and dropdowns switch the language, and stores the choice.
class LocNotifier final : public Engine::Component {
public:
  /// A number past either end wraps round to the other.
  Engine::Task<> ChangeLanguage(int language);
  Engine::Task<> ChangeLanguage(bool increase);
  Engine::Task<> ChangeToNextLanguage() { return ChangeLanguage(true); }
  Engine::Task<> ChangeToPreviousLanguage() { return ChangeLanguage(false); }

private:
  ENGINE_TYPE(LocNotifier);
};

} // namespace Nimbrel::Localisation
