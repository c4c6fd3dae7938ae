/*
 * Wraps one SQLite connection: it opens and upgrades the file, keeps prepared statements for
 * reuse, and turns failing statuses into exceptions. A query takes its statement from `Prepared`,
 * binds values and steps through a `Cursor`, whose end resets the statement for the next use.
 * Since a statement is shared by all uses of its literal, two cursors on the same literal must not
 * be open at once. Transactions nest by way of savepoints.
 */
#include "host/store/Database.h"

#include "engine/base/Strings.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace Kivo4::Host {

namespace {

// How long a statement waits for another connection's lock before it fails as busy.
constexpr int BusyTimeoutMilliseconds = 5000;

void Check(sqlite3* connection, int status) {
  if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
    throw DatabaseError(sqlite3_errmsg(connection));
}

// SQL NULL gives NULL. An exception must not pass through SQLite's C code, so it becomes an error
// of the statement. SQLite copies the key, which is gone when the block ends.
void ComparisonKeyOf(sqlite3_context* call, int, sqlite3_value** arguments) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  if (!text)
    return sqlite3_result_null(call);
  try {
    const std::string key = Engine::ComparisonKey(std::string_view(text, sqlite3_value_bytes(arguments[0])));
    sqlite3_result_text64(call, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } catch (const std::exception& error) {
    sqlite3_result_error(call, error.what(), -1);
  }
}

} // namespace

Database::Database(const std::filesystem::path& file, Sql schema, std::span<const Sql> upgrades) {
  try {
    Open(file, schema, upgrades);
  } catch (const DatabaseError& error) {
    throw DatabaseError(fmt::format("The database {} cannot be used: {}", file.string(), error.what()));
  }
}

void Database::Open(const std::filesystem::path& file, Sql schema, std::span<const Sql> upgrades) {
  const int version = static_cast<int>(upgrades.size()) + 1;
  sqlite3* opened = nullptr;
  const int status = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
  // Owned before the status is checked, because a failed open usually leaves a handle that must be
  // closed too.
  connection.reset(opened);
  Check(opened, status);
  sqlite3_busy_timeout(opened, BusyTimeoutMilliseconds);
  Check(opened, sqlite3_create_function_v2(opened, "comparison_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           ComparisonKeyOf, nullptr, nullptr, nullptr));

  // Nothing is written until the file has passed, not even the log that a crash left beside it.
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const int found = First<int>("PRAGMA user_version").value_or(0);
  // Version 0 is also what a foreign file reports, so only one without any schema counts as new.
  const bool isNew = found == 0 && !First<int>("SELECT 1 FROM sqlite_schema");
  if (found > version)
    throw DatabaseError(fmt::format("its schema {} is newer than this program's {}", found, version));
  if (!isNew && found == 0)
    throw DatabaseError("it was not made by this program");
  if (First<std::string>("PRAGMA quick_check(1)") != "ok")
    throw DatabaseError("it is damaged");
  sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // A commit then survives the death of the process, and a power cut costs at most the last few, each of them whole.
  Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
  // The version is written in the same transaction, so a failed upgrade leaves both schema and
  // number as they were. With two upgrades the version is 3: a file at 2 skips the first and runs
  // the second, a new one runs the schema and both.
  if (found < version)
    Transaction([&] {
      if (isNew)
        Execute(schema.text);
      for (const Sql upgrade : upgrades.subspan(isNew ? 0 : found - 1))
        Execute(upgrade.text);
      Execute(fmt::format("PRAGMA user_version = {}", version).c_str());
    });
}

void Database::Execute(const char* script) {
  Check(connection.get(), sqlite3_exec(connection.get(), script, nullptr, nullptr, nullptr));
}

sqlite3_stmt* Database::Prepared(Sql sql) {
  // Keyed by the literal's address, not its characters. When preparing fails the slot stays empty,
  // and the next call tries again.
  auto& statement = statements[sql.text];
  if (!statement) {
    sqlite3_stmt* prepared = nullptr;
    Check(connection.get(), sqlite3_prepare_v2(connection.get(), sql.text, -1, &prepared, nullptr));
    statement.reset(prepared);
  }
  return statement.get();
}

int Database::Changes() const {
  // SQLite counts for the latest INSERT, UPDATE or DELETE, so after a statement of another sort
  // this is still the older figure.
  return sqlite3_changes(connection.get());
}

bool Database::Begin() {
  const bool outermost = sqlite3_get_autocommit(connection.get()) != 0;
  // IMMEDIATE takes the write lock at the start, where the busy timeout applies, rather than at
  // the first write. Savepoints may share a name, as SQLite picks the innermost.
  Run(outermost ? Sql("BEGIN IMMEDIATE") : Sql("SAVEPOINT nested"));
  return outermost;
}

void Database::Commit(bool outermost) {
  Run(outermost ? Sql("COMMIT") : Sql("RELEASE nested"));
}

// The status is ignored, since the exception that led here is about to be rethrown. ROLLBACK TO
// leaves its savepoint open, hence the RELEASE after it.
void Database::RollBack(bool outermost) noexcept {
  // Fails only when SQLite has rolled back by itself.
  sqlite3_exec(connection.get(), outermost ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr,
               nullptr);
}

void Database::Close::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}
void Database::Close::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Database::Cursor::~Cursor() {
  // Ends the statement's hold on the database. The status only repeats an error of the last step,
  // which `Next` has thrown already.
  sqlite3_reset(statement);
}

bool Database::Cursor::Next() {
  const int status = sqlite3_step(statement);
  Check(sqlite3_db_handle(statement), status);
  return status == SQLITE_ROW;
}

void Database::Cursor::Bind(int index, int64_t value) {
  Check(sqlite3_db_handle(statement), sqlite3_bind_int64(statement, index, value));
}

void Database::Cursor::Bind(int index, std::string_view value) {
  // A null pointer would bind NULL.
  const char* text = value.empty() ? "" : value.data();
  // SQLite makes its own copy, as the kept statement holds its bindings after the caller's text is
  // gone.
  Check(sqlite3_db_handle(statement),
        sqlite3_bind_text64(statement, index, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

int64_t Database::Cursor::Integer(int column) const {
  return sqlite3_column_int64(statement, column);
}

std::string Database::Cursor::Text(int column) const {
  // Read by length, so zero bytes within the text survive. NULL and empty values both come back as
  // an empty string.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
}

} // namespace Kivo4::Host
