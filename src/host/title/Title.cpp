/*
 * Reads the designers' JSON files into a `Title` and turns that back into the title data clients
 * get. Loading parses the files but does not run `Check`. `Data` puts dates on the events through
 * `EventCalendar`, so its result depends on the time it is given.
 */
#include "host/title/Title.h"

#include "backend/models/BackendKeys.h"
#include "engine/storage/Files.h"
#include "host/title/EventCalendar.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

// The settings sit under a "Shared" member both in the file and in the title data, so this wrapper
// serves for reading and writing.
struct ServerSettingsEntry {
  ServerSettings Shared;
  ENGINE_RECORD(Shared);
};

struct WorldSettingsEntry {
  std::vector<std::shared_ptr<EnvironmentSettings>> Environments;
  ENGINE_RECORD(Environments);
};

template <class T> T ReadFile(const std::filesystem::path& file) {
  return FromJsonText<T>(Files::Read(file), {.source = file.native(), .strict = true});
}

} // namespace

bool Product::IsBean() const {
  return ItemClass == CatalogueItemKeys::Bean;
}

std::string Product::CustomText(const char* key) const {
  const auto found = custom.find(key);
  // A member that is missing or is not a text, such as a number, gives the empty text.
  return found != custom.end() && found->is_string() ? found->get<std::string>() : "";
}

void Product::ReadJson(const JsonReader& reader) {
  // A copy, because `CustomData` is swapped below from an object to its text, the form the base
  // record takes. The object itself stays in `custom` for `CustomText`.
  Json item = reader.Node();
  if (const auto data = reader.Member("CustomData")) {
    if (!data->IsObject())
      data->Fail("expected an object");
    custom = data->Node();
    item["CustomData"] = JsonText(custom);
  }
  const std::string path = reader.Path();
  // Passing on the options and the path lets an error in the altered copy still point to its place
  // in the file.
  JsonReader(item, reader.Options(), path).Read<CatalogItem>(*this);
  if (DisplayName.empty())
    DisplayName = ItemId;
}

Title Title::Load(const std::filesystem::path& folder) {
  // The game's simulated remote configuration reads this one; a fault in it should still show here.
  ReadFile<std::map<std::string, std::string>>(folder / "RemoteConfig.json");
  // The members are read in this order, so with several bad files the first one here is reported.
  return {.versions = ReadFile<std::vector<VersionRow>>(folder / "Versions.json"),
          .settings = ReadFile<ServerSettingsEntry>(folder / "ServerSettings.json").Shared,
          .world = ReadFile<WorldSettingsEntry>(folder / "WorldSettings.json").Environments,
          .weeklyEvents = ReadFile<std::vector<LimitedTimeEventSettings>>(folder / "WeeklyEvents.json"),
          .catalogue = ReadFile<std::vector<Product>>(folder / "Catalogue.json"),
          .economy = ReadFile<Economy>(folder / "Economy.json"),
          .simulatedPlayers = ReadFile<std::vector<SimulatedPlayer>>(folder / "SimulatedPlayers.json"),
          .globalNotifications = ReadFile<Json>(folder / "GlobalNotifications.json"),
          .developerIdentifiers = ReadFile<Json>(folder / "DeveloperIdentifiers.json")};
}

const Product* Title::FindProduct(std::string_view itemId) const {
  // The first match wins, which `Check` uses to find repeated ids. The pointer leads into
  // `catalogue` and lasts only as long as that vector is left alone.
  const auto found = std::ranges::find(catalogue, itemId, &Product::ItemId);
  return found == catalogue.end() ? nullptr : &*found;
}

Sdk::PlayFab::Map<std::string> Title::Data(DateTime now) const {
  // The events are replaced in a copy, so the title keeps its own list and the next call can date
  // them anew.
  ServerSettingsEntry dated{settings};
  dated.Shared.LimitedTimeEventArray.clear();
  for (const ScheduledEvent& event : EventCalendar(*this).Around(now))
    dated.Shared.LimitedTimeEventArray.push_back(std::make_shared<LimitedTimeEventSettings>(event));

  Sdk::PlayFab::Map<std::string> data{{"Versions", ToJsonText(versions)},
                                      {"DeveloperIdentifiers", JsonText(developerIdentifiers)}};
  for (const VersionRow& row : versions) {
    // A row whose key is "3" gets its entries under names that start with "3_".
    const std::string prefix = row.TitleDataVersionKey + "_";
    data[prefix + TitleDataKeys::ServerSettings] = ToJsonText(dated);
    data[prefix + TitleDataKeys::WorldSettings] = ToJsonText(WorldSettingsEntry{world});
    data[prefix + TitleDataKeys::GlobalNotifcations] = JsonText(globalNotifications);
  }
  return data;
}

} // namespace Kivo4::Host
