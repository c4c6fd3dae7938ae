/*
 * Starts chosen services against a test host, without wiring the game itself. The constructor
 * makes the host inside the configure callback, where the clock is known, and shares it through a
 * slot. BeginStart writes game settings and panel assets for the services, loads them and hands
 * them to the service provider. `panels` is read at that moment, so a test fills it before
 * starting.
 */
#include "support/OnlineGame.h"

#include "backend/platform/AppleAuthService.h"
#include "core/async/IErrorRetryPopup.h"
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "framework/GameSettings.h"
#include "framework/services/ServiceProvider.h"
#include "support/Panels.h"

using namespace Engine;
using namespace Kivo4;
using namespace Nimbrel::GameFramework;

namespace Testing {

// Stands in for each popup, including the one for retries. It has no cancel button, so switching
// that on or off does nothing.
class BarePopup : public Nimbrel::UIPanels::UIPanel_Popup, public Core::IErrorRetryPopup {
public:
  void ToggleCancelAvailable(bool) override {}

private:
  ENGINE_TYPE(BarePopup);
};

// Registration lets the JSON below name this component by its type.
ENGINE_REGISTER(BarePopup, type) {
  type.Base<UIPanel_Popup>();
}

namespace {

// Appends to the test's own panels, so the bare ones come last in the list. In the format strings
// doubled braces give single ones, and {0} puts the same name into the object and its panel id:
// "Error" becomes "Popup/Error".
std::vector<std::string> WithBarePanels(std::vector<std::string> panels) {
  for (const char* name : {"Default", "Error", "ErrorRetry", "UpdateRequired", "GenericError"})
    panels.push_back(fmt::format(R"({{"name": "{0}", "rect": {{}},
      "BarePopup": {{"panelId": "Popup/{0}", "popupTitle": "Title", "popupBodyText": "Body",
                    "initialiseImmediately": true}}, "children": [
      {{"name": "Title", "Text": {{}}, "UILocLabelTextMesh": {{"id": "Popups_Error_Title"}}}},
      {{"name": "Body", "Text": {{}}, "UILocLabelTextMesh": {{"id": "Popups_Error_Title"}}}},
      {{"name": "OK", "Button": {{"onClick": {{"target": "/", "method": "UI_ClosePopup_Confirm"}}}}}}]}})",
                                 name));
  // These have no children, so showing them puts up an empty panel.
  for (const char* name : {"Loading", "UnobtrusiveLoadingIcon"})
    panels.push_back(fmt::format(R"({{"name": "{0}", "rect": {{}}, "UIPanel": {{"panelId": "{0}"}}}})", name));
  return panels;
}

} // namespace

OnlineGame::OnlineGame(DriverOptions options, Host::HostSettings hostSettings, Host::Title title)
    : OnlineGame(std::make_shared<std::shared_ptr<TestHost>>(), std::move(options), std::move(hostSettings),
                 std::move(title)) {}

OnlineGame::OnlineGame(HostSlot slot, DriverOptions options, Host::HostSettings hostSettings, Host::Title title)
    : Driver([&] {
        options.configure = [=, configure = options.configure](ApplicationSettings& settings) mutable {
          hostSettings.clock = settings.clock;
          // Made at the first start only. Later starts reuse it, with the accounts it holds.
          if (!*slot)
            *slot = std::make_shared<TestHost>(hostSettings, title);
          settings.Provide<HttpTransport>(*slot);
          if (configure)
            configure(settings);
        };
        return options;
      }()),
      host(*slot) {}

Task<> OnlineGame::BeginStart(const TypeList& services) {
  TypeList all{&TypeOf<AppleAuthService>(), &TypeOf<ServerService>()};
  all.insert(all.end(), services.begin(), services.end());
  Json game = {{"type", "GameSettings"}, {"ServicePrefabs", Json::array({"@TestPanelService"})}};
  // Only components need a template: one named WorldService adds "@WorldService" to the list,
  // while other types go to the provider by type alone.
  for (const auto* service : all)
    if (service->Is<Component>())
      game["ServicePrefabs"].push_back(fmt::format("@{}", service->Name()));
  // Added after the loop because its template, "@TestPanelService", is already in the list.
  all.push_back(&TypeOf<Nimbrel::UIPanels::UIPanelService>());

  // Both supplies must come before the load, which finds the settings by name, and they in turn
  // name the panel service's template.
  SupplyPanelService(WithBarePanels(panels));
  Assets::Supply("OnlineGameSettings.json", JsonText(game));
  return ServiceProvider::Create(all, true, false, Assets::Load<GameSettings>("OnlineGameSettings"))
      ->InitServicesAsync();
}

void OnlineGame::EditAnswers(std::string name, std::function<void(Json&)> edit) {
  host->EditAnswers(std::move(name), std::move(edit));
}

} // namespace Testing
