#include "sdk/analytics/EventFile.h"

#include "engine/base/Crypto.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace Sdk::Analytics {

void Record(std::string_view system, const std::string& name, const Parameters& parameters) {
  Json line = {{"event", name}, {"parameters", Json::object()}};
  for (const auto& [key, value] : parameters)
    line["parameters"][key] = value;
  Files::Append(DataFolder() / "analytics" / fmt::format("{}.jsonl", system), JsonText(line) + "\n");
}

std::string StableId(const std::string& key) {
  if (!Preferences::HasKey(key)) {
    Preferences::SetString(key, NewGuid());
    Preferences::Save();
  }
  return Preferences::GetString(key);
}

} // namespace Sdk::Analytics
