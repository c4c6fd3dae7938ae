/*
 * Writes the panel service's settings and template as supplied assets, so that a test can choose
 * its panels without content files. SupplyPanelService only prepares these assets, while
 * StartPanels also creates the service from them and waits until it is ready.
 */
#include "support/Panels.h"

#include "engine/content/Assets.h"
#include "framework/GameSettings.h"
#include "framework/services/ServiceProvider.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::UIPanels;

namespace Testing {

void SupplyPanelService(const std::vector<std::string>& panels, std::string_view settings) {
  Json chosen = {{"type", "UIPanelSettings"}, {"Landscape", false}, {"DefaultCanvas", "DefaultCanvas"}};
  for (int number = 0; const std::string& panel : panels) {
    // A panel is either JSON, known by its opening brace, or the key of an existing asset. Only
    // JSON ones are numbered: "Shop" and then an object give "@Shop" and "@TestPanel0".
    const std::string key = panel.starts_with('{') ? fmt::format("TestPanel{}", number++) : panel;
    if (key != panel)
      Assets::Supply(key + ".json", panel);
    chosen["PanelPrefabs"].push_back("@" + key);
  }
  // Merged last, so a caller's value replaces the default of the same key.
  chosen.update(ParseJson(settings));
  Assets::Supply("TestPanelSettings.json", JsonText(chosen));
  Assets::Supply("TestPanelService.json",
                 R"({"template": "UIPanelService", "UIPanelService": {"settings": "TestPanelSettings"}})");
}

UIPanelService& StartPanels(Driver& driver, const std::vector<std::string>& panels, std::string_view settings) {
  SupplyPanelService(panels, settings);
  Assets::Supply("TestPanelGame.json", R"({"type": "GameSettings", "ServicePrefabs": ["@TestPanelService"]})");

  const auto game = Assets::Load<GameSettings>("TestPanelGame");
  driver.Await(ServiceProvider::Create({&TypeOf<UIPanelService>()}, true, false, game)->InitServicesAsync());
  return UIPanel::PanelService();
}

} // namespace Testing
