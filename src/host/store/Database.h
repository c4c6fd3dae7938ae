#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kivo4::Host {

class DatabaseError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// SQL text. Only a literal converts to it, so values reach the database as bound parameters or not at all.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

/// One SQLite connection, for one thread at a time. Every failure is a `DatabaseError`.
class Database {
public:
  /// Opens or creates `file`; an empty path gives a database in memory. Its version is one more than the number of
  /// `upgrades`, each of which brings the version before it to the next. A new database gets `schema` and then every
  /// upgrade, an older one the upgrades that it lacks, all in one transaction. A file that is damaged, is someone
  /// else's or is newer is refused and left as it is. Its SQL may call `comparison_key(text)`, which is
  /// `Engine::ComparisonKey`, so that an upgrade can key what it keeps.
  Database(const std::filesystem::path& file, Sql schema, std::span<const Sql> upgrades = {});

  /// Returns the number of rows changed.
  int Run(Sql sql, const auto&... values) {
    Cursor(*this, sql, values...).Next();
    return Changes();
  }

  /// One column gives plain values, several give tuples.
  template <class... Columns> auto All(Sql sql, const auto&... values) {
    Cursor cursor(*this, sql, values...);
    std::vector<decltype(cursor.Row<Columns...>())> rows;
    while (cursor.Next())
      rows.push_back(cursor.Row<Columns...>());
    return rows;
  }

  template <class... Columns> auto First(Sql sql, const auto&... values) {
    Cursor cursor(*this, sql, values...);
    return cursor.Next() ? std::optional(cursor.Row<Columns...>()) : std::nullopt;
  }

  /// Stores all that `work` changes, or nothing if it throws. May be nested.
  template <class Work> auto Transaction(Work&& work) {
    const bool outermost = Begin();
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Commit(outermost);
      } else {
        auto result = work();
        Commit(outermost);
        return result;
      }
    } catch (...) {
      RollBack(outermost);
      throw;
    }
  }

private:
  struct Close {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  class Cursor {
  public:
    Cursor(Database& database, Sql sql, const auto&... values) : statement(database.Prepared(sql)) {
      [[maybe_unused]] int index = 0;
      (Bind(++index, values), ...);
    }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    bool Next();

    template <class... Columns> auto Row() const {
      int column = 0;
      std::tuple<Columns...> row{Column<Columns>(column++)...};
      if constexpr (sizeof...(Columns) == 1)
        return std::get<0>(std::move(row));
      else
        return row;
    }

  private:
    template <class T> T Column(int column) const {
      if constexpr (std::is_integral_v<T>)
        return static_cast<T>(Integer(column));
      else
        return Text(column);
    }

    void Bind(int index, int64_t value);
    void Bind(int index, std::string_view value);
    int64_t Integer(int column) const;
    std::string Text(int column) const;

    sqlite3_stmt* statement;
  };

  void Open(const std::filesystem::path& file, Sql schema, std::span<const Sql> upgrades);
  void Execute(const char* statements);
  sqlite3_stmt* Prepared(Sql sql);
  int Changes() const;
  bool Begin();
  void Commit(bool outermost);
  void RollBack(bool outermost) noexcept;

  std::unique_ptr<sqlite3, Close> connection;
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Close>> statements;
};

} // namespace Kivo4::Host
