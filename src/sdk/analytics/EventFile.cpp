/*
 * Appends events as lines of JSON to a file for each system, and keeps generated ids in the
 * preferences.
 */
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

  // This is 4,194,304 bytes. The size is tested before the append, so a file may pass the limit by
  // its last line.
  constexpr std::uintmax_t largestFile = 4 << 20;
  const std::filesystem::path file = DataFolder() / "analytics" / fmt::format("{}.jsonl", system);
  if (Files::Exists(file) && file_size(file) > largestFile)
    rename(file, std::filesystem::path(file) += ".old");
  Files::Append(file, JsonText(line) + "\n");
}

std::string StableId(const std::string& key) {
  if (!Preferences::HasKey(key)) {
    // Saved at once, so that the next start finds the same id.
    Preferences::SetString(key, NewGuid());
    Preferences::Save();
  }
  return Preferences::GetString(key);
}

} // namespace Sdk::Analytics
