#pragma once

#include "backend/models/PlayerData.h"
#include "host/Context.h"

namespace Kivo4::Host {

template <class Record> inline constexpr const char* KeyOf = nullptr;
template <> inline constexpr const char* KeyOf<UserCoreData> = UserDataKeys::CoreData;
template <> inline constexpr const char* KeyOf<UserSecondaryData> = UserDataKeys::SecondaryData;
template <> inline constexpr const char* KeyOf<UserMinigamesData> = UserDataKeys::MinigamesData;
template <> inline constexpr const char* KeyOf<UserDailyQuestData> = UserDataKeys::DailyQuestData;
template <> inline constexpr const char* KeyOf<WorldPlayerData> = UserDataKeys::WorldPlayerData;

/// A handle on one account for the length of a call. It keeps nothing: every operation goes to the database.
class Player {
public:
  Player(const Context& context, std::string id) : context(context), id(std::move(id)) {}

  /// An account that owns nothing yet.
  static Player Create(const Context& context);
  static std::optional<Player> WithId(const Context& context, const std::string& id);
  /// Names are told apart by their `Engine::ComparisonKey`, so that neither letter case nor a wide letter nor a
  /// different space makes a name another. Of names that shared a key before the host kept keys, the one spelt exactly
  /// so comes first.
  static std::optional<Player> Named(const Context& context, const std::string& displayName);

  std::string EntityId() const;
  /// Empty until one is chosen.
  std::string Name() const;
  /// Throws a `CallError` for a name that is malformed, has a space other than the plain one, or whose key is
  /// someone else's.
  void Rename(const std::string& displayName) const;

  /// One of the five player records, with its defaults when none is stored.
  template <class Record> Record Load() const {
    const auto text = RecordText(KeyOf<Record>);
    return text ? Engine::FromJsonText<Record>(*text, CoreDataJsonConverter) : Record();
  }
  template <class Record> bool Has() const { return RecordText(KeyOf<Record>).has_value(); }
  template <class Record> void Save(const Record& record) const {
    SaveRecordText(KeyOf<Record>, Engine::ToJsonText(record));
  }

  /// Loads a record, lets `change` at it, and saves it.
  template <class Record> Record Edit(const auto& change) const {
    auto record = Load<Record>();
    change(record);
    Save(record);
    return record;
  }

  std::optional<std::string> Object(const std::string& name) const;
  void SetObject(const std::string& name, const std::string& json) const;

  /// Counts the changes to the entity's objects and files.
  int ProfileVersion() const;
  void CountProfileChange() const;

  const Context& context;
  /// The PlayFab id.
  const std::string id;

private:
  std::optional<std::string> RecordText(std::string_view key) const;
  void SaveRecordText(std::string_view key, const std::string& json) const;
};

/// Sixteen random hexadecimal digits, as PlayFab writes its ids.
std::string NewId();

} // namespace Kivo4::Host
