#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace paxolune::service {

/// One SQLite connection. Every statement goes through `Statement`, so values only ever travel as
/// bound parameters, never inside SQL text.
class Database {
 public:
  explicit Database(const std::string &path);
  ~Database();
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  /// Runs fixed SQL without parameters (schema, pragmas, transaction control).
  void exec(const char *sql);
  std::int64_t lastInsertId() const;
  int changes() const;
  sqlite3 *handle() const { return db_; }

 private:
  sqlite3 *db_ = nullptr;
};

/// A prepared statement with positional parameters (1-based) and typed column reads (0-based).
class Statement {
 public:
  Statement(Database &db, const char *sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  Statement &bind(int index, std::int64_t value);
  Statement &bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement &bind(int index, const std::string &value);
  Statement &bind(int index, const std::optional<std::string> &value);
  Statement &bind(int index, const std::optional<std::int64_t> &value);
  Statement &bindNull(int index);

  /// Advances to the next row; false once the statement is done.
  bool step();
  /// Runs a statement that returns no rows.
  void run();

  std::int64_t integer(int column) const;
  std::string text(int column) const;
  std::optional<std::string> optionalText(int column) const;
  bool isNull(int column) const;

 private:
  Database &db_;
  sqlite3_stmt *stmt_ = nullptr;
};

/// Commits on `commit()`, rolls back when left without it (an error or an early refusal).
class Transaction {
 public:
  explicit Transaction(Database &db);
  ~Transaction();
  void commit();

 private:
  Database &db_;
  bool done_ = false;
};

}  // namespace paxolune::service
