#pragma once

#include "engine/scene/System.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

/// Small values that last from one run to the next. Changes reach the disk within a second, and at the latest when the
/// application ends. Reading a key that is missing or holds another kind gives the fallback.
class Preferences final : public System {
public:
  ~Preferences() override;

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, std::string fallback = {});

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, std::string value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Writes now. A failure is logged, and the next change tries again.
  static void Save();

  void BeginFrame() override;

private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value>;

  static Preferences& Loaded();
  template <class T> static T Get(const std::string& key, T fallback);
  static Values& Edit();
  void Load();
  void Flush();

  /// Empty when the application has no data folder.
  std::filesystem::path file;
  Values values;
  bool loaded = false;
  std::optional<double> unsavedSince;

  ENGINE_TYPE(Preferences);
};

} // namespace Engine
