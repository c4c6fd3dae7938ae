#include "engine/storage/Preferences.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"
#include "engine/tasks/Time.h"

#include <nlohmann/json.hpp>

namespace Engine {

ENGINE_REGISTER(Preferences, type) {
  type.Base<System>();
}

Preferences::~Preferences() {
  Flush();
}

template <class T> T Preferences::Get(const std::string& key, T fallback) {
  const Values& values = Loaded().values;
  const auto found = values.find(key);
  return found != values.end() && std::holds_alternative<T>(found->second) ? std::get<T>(found->second) : fallback;
}

bool Preferences::HasKey(const std::string& key) {
  return Loaded().values.contains(key);
}
int Preferences::GetInt(const std::string& key, int fallback) {
  return Get(key, fallback);
}
float Preferences::GetFloat(const std::string& key, float fallback) {
  return Get(key, fallback);
}
std::string Preferences::GetString(const std::string& key, std::string fallback) {
  return Get(key, std::move(fallback));
}

void Preferences::SetInt(const std::string& key, int value) {
  Edit()[key] = value;
}
void Preferences::SetFloat(const std::string& key, float value) {
  Edit()[key] = value;
}
void Preferences::SetString(const std::string& key, std::string value) {
  Edit()[key] = std::move(value);
}
void Preferences::DeleteKey(const std::string& key) {
  Edit().erase(key);
}
void Preferences::DeleteAll() {
  Edit().clear();
}
void Preferences::Save() {
  Loaded().Flush();
}

void Preferences::BeginFrame() {
  if (unsavedSince && Time::RealNow() >= *unsavedSince + 1)
    Flush();
}

Preferences& Preferences::Loaded() {
  auto& self = App().Get<Preferences>();
  if (!std::exchange(self.loaded, true) && !DataFolder().empty())
    Guarded([&] { self.Load(); });
  return self;
}

Preferences::Values& Preferences::Edit() {
  Preferences& self = Loaded();
  if (!self.unsavedSince)
    self.unsavedSince = Time::RealNow();
  return self.values;
}

void Preferences::Load() {
  const auto path = DataFolder() / "preferences.json";
  try {
    const Json json = ParseJson(Files::TryRead(path).value_or("{}"));
    const ReadOptions options;
    JsonReader(json, options).ForEachMember([this](const std::string& key, const JsonReader& value) {
      try {
        if (value.IsText())
          values[key] = value.Text();
        else if (value.Node().is_number_float())
          values[key] = value.As<float>();
        else if (!value.IsNull()) // JSON writes a float that is not finite as null.
          values[key] = value.As<int>();
      } catch (const JsonException&) {
        // One value of another kind costs that value, not the player's other settings.
        Log::Warning("Dropped the preference {}: it holds a JSON {} that is no number or text it can keep", key,
                     value.Node().type_name());
      }
    });
  } catch (const JsonException& error) {
    values.clear();
    Files::SetAside(path, error.what());
  }
  // Only now, so that a file which could not be read is never written over.
  file = path;
}

void Preferences::Flush() {
  if (!std::exchange(unsavedSince, std::nullopt) || file.empty())
    return;
  Json json = Json::object();
  for (const auto& [key, value] : values)
    std::visit([&](const auto& held) { json[key] = held; }, value);
  Guarded([&] { Files::Write(file, JsonText(json, 2)); });
}

} // namespace Engine
