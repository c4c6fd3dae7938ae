/*
 * Steps or sets the language for UI events, registering its methods by name, and saves the choice
 * once the switch is complete.
 */
#include "ui/localisation/LocNotifier.h"

#include "engine/reflect/Register.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;

namespace Nimbrel::Localisation {

ENGINE_REGISTER(LocNotifier, type) {
  type.Base<Component>()
      .Method("ChangeLanguage", Overload<int>(&LocNotifier::ChangeLanguage))
      .Method("ChangeLanguage", Overload<bool>(&LocNotifier::ChangeLanguage))
      .Method("ChangeToNextLanguage", &LocNotifier::ChangeToNextLanguage)
      .Method("ChangeToPreviousLanguage", &LocNotifier::ChangeToPreviousLanguage);
}

Task<> LocNotifier::ChangeLanguage(int language) {
  constexpr int last = LocManager::LocLanguagesCount - 1;
  // Next from Spanish, 4, asks for 5 and gets 0, English; previous from English asks for -1 and
  // gets 4.
  co_await LocManager::SetLanguage(LocLanguages(language < 0 ? last : language > last ? 0 : language));
  // Saving reads the current language, so it must follow the awaited switch.
  LocManager::SaveLanguageSelection();
}

Task<> LocNotifier::ChangeLanguage(bool increase) {
  return ChangeLanguage(int(LocManager::CurrentLanguage()) + (increase ? 1 : -1));
}

} // namespace Nimbrel::Localisation
