/*
 * Wraps SQLite's C interface in three scope-bound types and turns its error codes into
 * std::runtime_error. A Statement is prepared, bound, stepped and then read column by column; a
 * Transaction brackets such work on the same connection. Both hold a reference to the Database,
 * which must outlive them.
 */
#include "database.h"

#include <stdexcept>

namespace paxolune::service {
namespace {

[[noreturn]] void fail(sqlite3 *db, const std::string &what) {
  throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

Database::Database(const std::string &path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close. A failed open can
    // still leave a handle, and the destructor does not run when a constructor throws, hence the
    // close here.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // A lock held by another connection is waited for up to five seconds before a call fails as
  // busy.
  sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() { sqlite3_close(db_); }

void Database::exec(const char *sql) {
  char *error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(std::string("sqlite: ") + message);
  }
}

// Both values belong to the connection, not to a statement, so read them before another write runs
// on it.
std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

Statement::Statement(Database &db, const char *sql) : db_(db) {
  // Only the first statement in the text is compiled.
  if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) fail(db.handle(), "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement &Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_.handle(), "bind");
  return *this;
}

Statement &Statement::bind(int index, const std::string &value) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may be gone by the
  // time the statement runs.
  if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    fail(db_.handle(), "bind");
  return *this;
}

Statement &Statement::bind(int index, const std::optional<std::string> &value) {
  return value ? bind(index, *value) : bindNull(index);
}

Statement &Statement::bind(int index, const std::optional<std::int64_t> &value) {
  return value ? bind(index, *value) : bindNull(index);
}

Statement &Statement::bindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_.handle(), "bind");
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Reached on any other result, such as a broken constraint or a lock wait that ran out.
  fail(db_.handle(), "step");
}

void Statement::run() {
  while (step()) {
  }
}

// NULL reads as 0 here and as an empty string in text(); isNull tells them apart.
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
  const unsigned char *value = sqlite3_column_text(stmt_, column);
  // Asked after the text call, which may convert the value, so the length fits the converted text.
  int length = sqlite3_column_bytes(stmt_, column);
  return value ? std::string(reinterpret_cast<const char *>(value), static_cast<std::size_t>(length)) : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const {
  // The type must be checked before text(), whose conversion can make it unreliable.
  if (isNull(column)) return std::nullopt;
  return text(column);
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
// midway through the work. SQLite refuses a BEGIN inside an open transaction, so these cannot be
// nested.
Transaction::Transaction(Database &db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.exec("ROLLBACK");
    } catch (...) {
      // Nothing more can be done from a destructor; SQLite rolls back on its own when the
      // connection closes.
    }
  }
}

void Transaction::commit() {
  db_.exec("COMMIT");
  // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace paxolune::service
