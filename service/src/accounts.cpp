/*
 * Keeps accounts, sign-in codes, sessions, child profiles, history, favorites and devices in one
 * SQL database. A sign-in runs storeSignInCode and then verifySignInCode, which creates the
 * account if needed and opens a session; refresh renews its tokens, and accountForAccessToken
 * turns an access token into the account id that the profile, history and favorite methods work
 * on. Those entry methods lock mutex_, while helpers such as childById, openSession and
 * recordEvent do not and count on the caller's lock. Rejected requests are thrown as Refusal, and
 * writes that belong together share one Transaction.
 */
#include "accounts.h"

#include <sodium.h>

#include <algorithm>

#include "time_text.h"
#include "tokens.h"

namespace paxolune::service {
namespace {

// The whole script runs each time a store is constructed, so every statement must bear repeating.
// IF NOT EXISTS leaves an existing table as it is: a column added here does not reach a database
// that already has the table. SQLite sets foreign_keys per connection, and without it the ON
// DELETE actions would do nothing. history.child_id has no reference, so createHistory and
// deleteChild look after it themselves.
constexpr const char *kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL
);
-- One outstanding code per address and client (the network address that asked for it): a code is
-- tried only by the client it was sent for, so no one else's wrong tries or new codes touch it.
DROP TABLE IF EXISTS sign_in_codes;  -- an earlier form of the table below, one code per address
CREATE TABLE IF NOT EXISTS sign_in_codes_by_client (
  email TEXT NOT NULL,
  client TEXT NOT NULL,
  code_hash TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  attempts_left INTEGER NOT NULL,
  PRIMARY KEY (email, client)
);
-- Sign-in requests counted against the limits: a code sent ("sent") or a wrong code ("failed"), for an
-- e-mail address, from a client (its network address).
DROP TABLE IF EXISTS sign_in_events;  -- an earlier form of the table below, without the client
CREATE TABLE IF NOT EXISTS sign_in_requests (
  kind TEXT NOT NULL,
  email TEXT NOT NULL,
  client TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sign_in_requests_by_email ON sign_in_requests (email, kind, at);
CREATE INDEX IF NOT EXISTS sign_in_requests_by_client ON sign_in_requests (client, kind, at);
CREATE TABLE IF NOT EXISTS sessions (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  access_hash TEXT NOT NULL UNIQUE,
  access_expires_at INTEGER NOT NULL,
  refresh_hash TEXT NOT NULL UNIQUE,
  refresh_expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS children (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  gender INTEGER NOT NULL,
  birthday TEXT,
  avatar_emoji TEXT NOT NULL,
  is_default INTEGER NOT NULL,
  preferences TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS history (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  child_id INTEGER,
  template_code TEXT NOT NULL,
  template_title TEXT NOT NULL,
  params TEXT NOT NULL,
  page_count INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS history_newest_first ON history (account_id, created_at DESC, id DESC);
CREATE TABLE IF NOT EXISTS favorites (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  template_code TEXT NOT NULL,
  params TEXT NOT NULL,
  note TEXT,
  created_at INTEGER NOT NULL,
  UNIQUE (account_id, template_code)
);
-- New devices each client registered, for the cap on registrations.
CREATE TABLE IF NOT EXISTS device_registrations (
  client TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS device_registrations_by_client ON device_registrations (client, at);
CREATE TABLE IF NOT EXISTS devices (
  device_id TEXT PRIMARY KEY,
  platform TEXT NOT NULL,
  app_version TEXT NOT NULL,
  os_version TEXT NOT NULL,
  account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
  registered_at INTEGER NOT NULL,
  bound_at INTEGER
);
)sql";

// sodium_memcmp takes the same time wherever the bytes differ, but it needs equal lengths, so the
// sizes are compared first.
bool sameHash(const std::string &a, const std::string &b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

AccountStore::AccountStore(const std::string &databasePath, AccountSettings settings)
    : db_(databasePath), settings_(settings) {
  db_.exec(kSchema);
}

// All times in the store come from here, in milliseconds, so a clock given in the settings moves
// every expiry and limit together.
std::int64_t AccountStore::clockNow() const { return settings_.clock ? settings_.clock() : nowMillis(); }

namespace {

// Rounds up to whole seconds and gives at least 1, so a client that waits as told does not come
// back early: 1500 ms left gives (1500 + 999) / 1000 = 2.
std::int64_t secondsUntil(std::int64_t from, std::int64_t until) {
  return std::max<std::int64_t>(1, (until - from + 999) / 1000);
}

// Minutes are rounded up as well: 119 stays in seconds, 120 gives 2 minutes, and 121 gives (121 +
// 59) / 60 = 3.
std::string waitText(std::int64_t seconds) {
  if (seconds < 120) return std::to_string(seconds) + " 秒";
  return std::to_string((seconds + 59) / 60) + " 分钟";
}

}  // namespace

// Counts the requests inside the window that match filter and throws once they reach limit. filter
// becomes part of the SQL text, so it must be fixed text and never input; input goes into values.
// The window start takes parameter 1, and the values fill the filter's own placeholders from 2 on,
// in order.
void AccountStore::refuseWhenOver(const char *filter, const std::vector<std::string> &values, int limit,
                                  std::int64_t now, int code, const std::string &what) {
  Statement events(db_, (std::string("SELECT COUNT(*), MIN(at) FROM sign_in_requests WHERE at > ? AND ") + filter).c_str());
  events.bind(1, now - settings_.limits.windowMillis);
  for (std::size_t i = 0; i < values.size(); ++i) events.bind(static_cast<int>(i) + 2, values[i]);
  events.step();
  if (events.integer(0) < limit) return;
  // The wait ends when the oldest counted request leaves the window. With a window of one hour and
  // the oldest request 50 minutes old, wait is 600 seconds, shown as 10 minutes.
  const std::int64_t wait = secondsUntil(now, events.integer(1) + settings_.limits.windowMillis);
  throw Refusal(code, what + "，请 " + waitText(wait) + "后再试", 429, wait);
}

// The cut-off is the exact complement of the "at > ?" in refuseWhenOver, so no row that still
// counts is dropped. The resend pause in storeSignInCode reads the same rows, so it holds in full
// only while resendMillis is no longer than windowMillis.
void AccountStore::recordEvent(const char *kind, const std::string &email, const std::string &client, std::int64_t now) {
  // Events older than the window count for nothing: drop them as new ones come.
  Statement(db_, "DELETE FROM sign_in_requests WHERE at <= ?").bind(1, now - settings_.limits.windowMillis).run();
  Statement(db_, "INSERT INTO sign_in_requests (kind, email, client, at) VALUES (?, ?, ?, ?)")
      .bind(1, std::string(kind))
      .bind(2, email)
      .bind(3, client)
      .bind(4, now)
      .run();
}

// Applies two limits on wrong codes: first the client's own, over all addresses, then the
// address's, over all clients. Sending and checking a code both call it, inside their own lock and
// transaction.
void AccountStore::refuseGuesser(const std::string &email, const std::string &client, std::int64_t now) {
  const SignInLimits &limits = settings_.limits;
  refuseWhenOver("kind = 'failed' AND client = ?", {client}, limits.failuresPerClient, now, codes::tooManyTries,
                 "验证码错误次数过多");
  // An address past its wrong codes is closed to the clients that tried wrong codes at it; a client
  // with none there (the owner, with the code in hand) is still let in.
  Statement guessed(db_, "SELECT 1 FROM sign_in_requests WHERE kind = 'failed' AND email = ? AND client = ? AND at > ?");
  guessed.bind(1, email).bind(2, client).bind(3, now - limits.windowMillis);
  if (guessed.step())
    refuseWhenOver("kind = 'failed' AND email = ?", {email}, limits.failuresPerAddress, now, codes::tooManyTries,
                   "验证码错误次数过多");
}

// Runs every check before the first write: the pause since the last code, the cap for this address
// and client, then the limits on wrong codes. Only a hash of the code is stored.
void AccountStore::storeSignInCode(const std::string &email, const std::string &code, const std::string &client) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clockNow();
  const SignInLimits &limits = settings_.limits;
  Transaction tx(db_);
  // MAX gives one row even when nothing matches, so NULL means that no code is on record. Codes
  // sent to the address for any client count here: with resendMillis at 60000 and the last code 20
  // seconds old, the wait is 40 seconds.
  Statement last(db_, "SELECT MAX(at) FROM sign_in_requests WHERE kind = 'sent' AND email = ?");
  last.bind(1, email).step();
  if (!last.isNull(0) && last.integer(0) + limits.resendMillis > now) {
    const std::int64_t wait = secondsUntil(now, last.integer(0) + limits.resendMillis);
    throw Refusal(codes::codeTooSoon, "验证码发送太频繁，请 " + waitText(wait) + "后再试", 429, wait);
  }
  // The hourly cap counts the codes one client asked for: another client asking for codes to someone
  // else's address does not use up the owner's.
  refuseWhenOver("kind = 'sent' AND email = ? AND client = ?", {email, client}, limits.codesPerWindow, now,
                 codes::codeTooSoon, "验证码发送次数过多");
  // A client that may not try a code gets none: it could not use it.
  refuseGuesser(email, client, now);
  // Asking again replaces only this client's own code: another client's outstanding code stays valid
  // until it is used or expires.
  Statement(db_,
            "INSERT INTO sign_in_codes_by_client (email, client, code_hash, expires_at, attempts_left) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (email, client) DO UPDATE SET code_hash = excluded.code_hash, "
            "expires_at = excluded.expires_at, attempts_left = excluded.attempts_left")
      .bind(1, email)
      .bind(2, client)
      .bind(3, sha256Hex(code))
      .bind(4, now + settings_.codeTtlMillis)
      .bind(5, settings_.codeAttempts)
      .run();
  // This row is what the resend pause and the cap above count on the next request; it commits
  // together with the code.
  recordEvent("sent", email, client, now);
  tx.commit();
}

// Trades a valid code for a new session. A missing code and an expired one get the same refusal,
// and a code is already expired at the exact millisecond of expires_at.
TokenPair AccountStore::verifySignInCode(const std::string &email, const std::string &code, const std::string &client) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clockNow();
  Transaction tx(db_);
  // Paused clients are refused before the code is looked at, so a refused try tells nothing.
  refuseGuesser(email, client, now);
  Statement lookup(db_,
                   "SELECT code_hash, expires_at, attempts_left FROM sign_in_codes_by_client WHERE email = ? AND client = ?");
  lookup.bind(1, email).bind(2, client);
  if (!lookup.step() || lookup.integer(1) <= now)
    throw Refusal(codes::codeExpired, "验证码已过期，请重新获取");
  // With codeAttempts at 3, three wrong tries bring attempts_left to 0, and a fourth is refused
  // here even with the right code, until storeSignInCode writes a new code and resets the count.
  if (lookup.integer(2) <= 0) throw Refusal(codes::tooManyTries, "验证码错误次数过多，请重新获取");
  if (!sameHash(lookup.text(0), sha256Hex(code))) {
    // The failed try is counted even though the request is refused: commit before refusing.
    Statement(db_, "UPDATE sign_in_codes_by_client SET attempts_left = attempts_left - 1 WHERE email = ? AND client = ?")
        .bind(1, email)
        .bind(2, client)
        .run();
    recordEvent("failed", email, client, now);
    tx.commit();
    throw Refusal(codes::wrongCode, "验证码错误");
  }
  // A code signs in once, and ends every other outstanding code of the address. Whoever holds it owns
  // the address: its waits end here (the wrong codes a client tried at other addresses still count
  // against that client).
  Statement(db_, "DELETE FROM sign_in_codes_by_client WHERE email = ?").bind(1, email).run();
  // This removes the "sent" rows as well as the "failed" ones, so the resend pause and the cap on
  // codes also start afresh for the address.
  Statement(db_, "DELETE FROM sign_in_requests WHERE email = ?").bind(1, email).run();
  // DO NOTHING keeps an existing account with its created_at. The insert may therefore add no row,
  // which is why the id is read back with a SELECT.
  Statement(db_, "INSERT INTO accounts (email, created_at) VALUES (?, ?) ON CONFLICT (email) DO NOTHING")
      .bind(1, email)
      .bind(2, now)
      .run();
  Statement account(db_, "SELECT id FROM accounts WHERE email = ?");
  account.bind(1, email);
  account.step();
  TokenPair pair = openSession(account.integer(0), now);
  tx.commit();
  return pair;
}

// Writes only hashes of the tokens, so the plain ones exist nowhere but in the returned pair and
// cannot be recovered from the database. Each sign-in adds a row: an account can hold several
// sessions at once.
TokenPair AccountStore::openSession(std::int64_t account, std::int64_t now) {
  TokenPair pair{newToken(), newToken(), account};
  Statement(db_,
            "INSERT INTO sessions (account_id, access_hash, access_expires_at, refresh_hash, refresh_expires_at) "
            "VALUES (?, ?, ?, ?, ?)")
      .bind(1, account)
      .bind(2, sha256Hex(pair.accessToken))
      .bind(3, now + settings_.accessTtlMillis)
      .bind(4, sha256Hex(pair.refreshToken))
      .bind(5, now + settings_.refreshTtlMillis)
      .run();
  return pair;
}

// Updates the session row in place, so the old access token stops working too, even if it had time
// left. Both lifetimes start again from now, and a session lives on as long as it is refreshed
// before refreshTtlMillis runs out.
TokenPair AccountStore::refresh(const std::string &refreshToken) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clockNow();
  Transaction tx(db_);
  Statement lookup(db_, "SELECT id, account_id, refresh_expires_at FROM sessions WHERE refresh_hash = ?");
  lookup.bind(1, sha256Hex(refreshToken));
  if (!lookup.step() || lookup.integer(2) <= now)
    throw Refusal(codes::refreshRefused, "登录已失效，请重新登录");
  // Rotation: both tokens of the session are replaced, so a refresh token works exactly once.
  TokenPair pair{newToken(), newToken(), lookup.integer(1)};
  Statement(db_,
            "UPDATE sessions SET access_hash = ?, access_expires_at = ?, refresh_hash = ?, refresh_expires_at = ? "
            "WHERE id = ?")
      .bind(1, sha256Hex(pair.accessToken))
      .bind(2, now + settings_.accessTtlMillis)
      .bind(3, sha256Hex(pair.refreshToken))
      .bind(4, now + settings_.refreshTtlMillis)
      .bind(5, lookup.integer(0))
      .run();
  tx.commit();
  return pair;
}

// Looks the token up by its hash, as that is all the table holds. An unknown token and an expired
// one both give nullopt, so the caller cannot tell them apart.
std::optional<std::int64_t> AccountStore::accountForAccessToken(const std::string &accessToken) {
  std::lock_guard lock(mutex_);
  Statement lookup(db_, "SELECT account_id FROM sessions WHERE access_hash = ? AND access_expires_at > ?");
  lookup.bind(1, sha256Hex(accessToken)).bind(2, clockNow());
  if (!lookup.step()) return std::nullopt;
  return lookup.integer(0);
}

// Reads the columns by position, so it must stay in step with the order in kChildColumns, where
// birthday is 3 and created_at is 7. The birthday key is present in every result, as null when
// none is stored.
json AccountStore::childFromRow(const Statement &row) {
  json child = {{"id", row.integer(0)},
                {"name", row.text(1)},
                {"gender", row.integer(2)},
                {"birthday", nullptr},
                {"avatar_emoji", row.text(4)},
                {"is_default", row.integer(5) != 0},
                {"preferences", row.text(6)},
                {"created_at", isoUtcFromMillis(row.integer(7))}};
  if (auto birthday = row.optionalText(3)) child["birthday"] = *birthday;
  return child;
}

namespace {
constexpr const char *kChildColumns =
    "SELECT id, name, gender, birthday, avatar_emoji, is_default, preferences, created_at FROM children ";
}

// Doubles as the ownership check for the methods that take a child id: a profile of another
// account is refused exactly like a missing one. The caller must hold mutex_.
json AccountStore::childById(std::int64_t account, std::int64_t id) {
  Statement row(db_, (std::string(kChildColumns) + "WHERE account_id = ? AND id = ?").c_str());
  row.bind(1, account).bind(2, id);
  if (!row.step()) throw Refusal(codes::notFound, "孩子档案不存在");
  return childFromRow(row);
}

json AccountStore::listChildren(std::int64_t account) {
  std::lock_guard lock(mutex_);
  Statement rows(db_, (std::string(kChildColumns) + "WHERE account_id = ? ORDER BY id").c_str());
  rows.bind(1, account);
  json list = json::array();
  while (rows.step()) list.push_back(childFromRow(rows));
  return json{{"list", std::move(list)}};
}

json AccountStore::createChild(std::int64_t account, const ChildFields &fields, bool makeDefault,
                               const std::string &preferences) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  Statement existing(db_, "SELECT COUNT(*) FROM children WHERE account_id = ? AND is_default = 1");
  existing.bind(1, account).step();
  // One default per account: the first profile always becomes it, a new default takes over.
  const bool isDefault = makeDefault || existing.integer(0) == 0;
  // The old default is cleared before the insert, so the account never ends up with two. If
  // profile 3 is the default and a new one is made with makeDefault, 3 loses the flag in the same
  // transaction.
  if (isDefault) Statement(db_, "UPDATE children SET is_default = 0 WHERE account_id = ?").bind(1, account).run();
  Statement(db_,
            "INSERT INTO children (account_id, name, gender, birthday, avatar_emoji, is_default, preferences, "
            "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(1, account)
      .bind(2, fields.name)
      .bind(3, fields.gender.value_or(0))
      .bind(4, fields.birthday)
      .bind(5, fields.avatarEmoji.value_or("\xF0\x9F\x90\xB0"))  // the first avatar, the rabbit
      .bind(6, isDefault ? 1 : 0)
      .bind(7, preferences)
      .bind(8, clockNow())
      .run();
  // Reads the new row back so that the answer has the same form as an entry of listChildren. No
  // other insert may come between, or lastInsertId would name a different row.
  json child = childById(account, db_.lastInsertId());
  tx.commit();
  return child;
}

json AccountStore::updateChild(std::int64_t account, std::int64_t id, const ChildFields &fields) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  childById(account, id);  // refuses another account's or a missing profile
  // COALESCE keeps the stored gender or avatar when NULL is bound for it, while name and birthday
  // are overwritten with what fields holds. is_default and preferences are not changed here.
  Statement(db_,
            "UPDATE children SET name = ?, gender = COALESCE(?, gender), birthday = ?, "
            "avatar_emoji = COALESCE(?, avatar_emoji) WHERE account_id = ? AND id = ?")
      .bind(1, fields.name)
      .bind(2, fields.gender)
      .bind(3, fields.birthday)
      .bind(4, fields.avatarEmoji)
      .bind(5, account)
      .bind(6, id)
      .run();
  json child = childById(account, id);
  tx.commit();
  return child;
}

void AccountStore::deleteChild(std::int64_t account, std::int64_t id) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // The flag must be read before the row is deleted. The same call refuses a profile that is
  // missing or belongs to another account.
  const bool wasDefault = childById(account, id)["is_default"].get<bool>();
  Statement(db_, "DELETE FROM children WHERE account_id = ? AND id = ?").bind(1, account).bind(2, id).run();
  // History entries outlive the profile: they lose their child_id but stay in the account's list.
  Statement(db_, "UPDATE history SET child_id = NULL WHERE account_id = ? AND child_id = ?")
      .bind(1, account)
      .bind(2, id)
      .run();
  // With profiles 3 (the default), 5 and 8, deleting 3 makes 5 the default. When none is left, the
  // subquery gives NULL and the update touches no row.
  if (wasDefault) {
    // Keep one default while profiles remain: the oldest one takes over.
    Statement(db_,
              "UPDATE children SET is_default = 1 WHERE id = (SELECT id FROM children WHERE account_id = ? "
              "ORDER BY id LIMIT 1)")
        .bind(1, account)
        .run();
  }
  tx.commit();
}

json AccountStore::listHistory(std::int64_t account, std::int64_t page, std::int64_t pageSize,
                               std::optional<std::int64_t> childId) {
  std::lock_guard lock(mutex_);
  // The numbered parameters let both queries share this text: without a child, ?2 is simply
  // absent, and ?3 and ?4 still mean the page size and the offset.
  const char *filter = childId ? "WHERE account_id = ?1 AND child_id = ?2 " : "WHERE account_id = ?1 ";
  Statement count(db_, (std::string("SELECT COUNT(*) FROM history ") + filter).c_str());
  count.bind(1, account);
  if (childId) count.bind(2, *childId);
  count.step();
  Statement rows(db_, (std::string("SELECT id, template_code, template_title, params, page_count, created_at, "
                                   "child_id FROM history ") +
                       filter + "ORDER BY created_at DESC, id DESC LIMIT ?3 OFFSET ?4")
                          .c_str());
  // Pages count from 1: page 3 with a size of 20 skips (3 - 1) * 20 = 40 entries. The id in the
  // ORDER BY settles equal times, so entries do not change places between pages.
  rows.bind(1, account).bind(3, pageSize).bind(4, (page - 1) * pageSize);
  if (childId) rows.bind(2, *childId);
  json list = json::array();
  while (rows.step()) {
    json entry = {{"id", rows.integer(0)},
                  {"template_code", rows.text(1)},
                  {"template_title", rows.text(2)},
                  {"params", rows.text(3)},
                  {"page_count", rows.integer(4)},
                  {"created_at", isoUtcFromMillis(rows.integer(5))},
                  {"child_id", nullptr}};
    if (!rows.isNull(6)) entry["child_id"] = rows.integer(6);
    list.push_back(std::move(entry));
  }
  return json{{"list", std::move(list)}, {"total", count.integer(0)}, {"page", page}, {"page_size", pageSize}};
}

json AccountStore::createHistory(std::int64_t account, const HistoryFields &fields) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // The table does not tie child_id to children, so this call is what stops an entry from naming a
  // missing profile or one of another account.
  if (fields.childId) childById(account, *fields.childId);
  // One reading of the clock serves both the stored row and the answer, so the two times agree.
  const std::int64_t now = clockNow();
  Statement insert(db_,
                   "INSERT INTO history (account_id, child_id, template_code, template_title, params, page_count, "
                   "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
  if (fields.childId) {
    insert.bind(2, *fields.childId);
  } else {
    insert.bindNull(2);
  }
  insert.bind(1, account)
      .bind(3, fields.templateCode)
      .bind(4, fields.templateTitle)
      .bind(5, fields.params)
      .bind(6, fields.pageCount)
      .bind(7, now)
      .run();
  json created = {{"id", db_.lastInsertId()}, {"created_at", isoUtcFromMillis(now)}};
  tx.commit();
  return created;
}

void AccountStore::deleteHistory(std::int64_t account, std::int64_t id) {
  std::lock_guard lock(mutex_);
  // The account is part of the condition, so a record of another account matches nothing and is
  // reported as not found.
  Statement(db_, "DELETE FROM history WHERE account_id = ? AND id = ?").bind(1, account).bind(2, id).run();
  if (db_.changes() == 0) throw Refusal(codes::notFound, "记录不存在");
}

json AccountStore::listFavorites(std::int64_t account) {
  std::lock_guard lock(mutex_);
  Statement rows(db_,
                 "SELECT id, template_code, params, note, created_at FROM favorites WHERE account_id = ? "
                 "ORDER BY created_at DESC, id DESC");
  rows.bind(1, account);
  json list = json::array();
  while (rows.step()) {
    json favorite = {{"id", rows.integer(0)},
                     {"template_code", rows.text(1)},
                     {"params", rows.text(2)},
                     {"created_at", isoUtcFromMillis(rows.integer(4))}};
    // The note is set on the service side and only present when there is one.
    if (auto note = rows.optionalText(3)) favorite["note"] = *note;
    list.push_back(std::move(favorite));
  }
  return json{{"list", std::move(list)}};
}

json AccountStore::addFavorite(std::int64_t account, const std::string &templateCode, const std::string &params) {
  std::lock_guard lock(mutex_);
  // Adding a favorite again replaces its params only; id, note and created_at stay, so it keeps
  // its place in listFavorites. As the row may be an old one, its id is read back by its key
  // instead of taken from the insert.
  Statement(db_,
            "INSERT INTO favorites (account_id, template_code, params, created_at) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (account_id, template_code) DO UPDATE SET params = excluded.params")
      .bind(1, account)
      .bind(2, templateCode)
      .bind(3, params)
      .bind(4, clockNow())
      .run();
  Statement row(db_, "SELECT id FROM favorites WHERE account_id = ? AND template_code = ?");
  row.bind(1, account).bind(2, templateCode).step();
  return json{{"id", row.integer(0)}};
}

void AccountStore::removeFavorite(std::int64_t account, const std::string &templateCode) {
  std::lock_guard lock(mutex_);
  Statement(db_, "DELETE FROM favorites WHERE account_id = ? AND template_code = ?")
      .bind(1, account)
      .bind(2, templateCode)
      .run();
  if (db_.changes() == 0) throw Refusal(codes::notFound, "该模板未收藏");
}

// Adds a device or renews its report. Only a device_id not yet in the table passes through the cap
// and is counted, so a known device can report as often as it likes, even when its client has
// reached devicesPerClient.
void AccountStore::registerDevice(const DeviceReport &report, const std::string &client) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = clockNow();
  Transaction tx(db_);
  Statement known(db_, "SELECT 1 FROM devices WHERE device_id = ?");
  known.bind(1, report.deviceId);
  if (!known.step()) {
    // Anyone may register, without signing in: a cap on new devices per client keeps one client from
    // filling the store. A device already known only has its report renewed.
    Statement(db_, "DELETE FROM device_registrations WHERE at <= ?").bind(1, now - settings_.limits.windowMillis).run();
    Statement count(db_, "SELECT COUNT(*), MIN(at) FROM device_registrations WHERE client = ? AND at > ?");
    count.bind(1, client).bind(2, now - settings_.limits.windowMillis).step();
    if (count.integer(0) >= settings_.limits.devicesPerClient) {
      const std::int64_t wait = secondsUntil(now, count.integer(1) + settings_.limits.windowMillis);
      throw Refusal(codes::tooManyDevices, "注册的设备过多，请 " + waitText(wait) + "后再试", 429, wait);
    }
    Statement(db_, "INSERT INTO device_registrations (client, at) VALUES (?, ?)").bind(1, client).bind(2, now).run();
  }
  // The update leaves account_id and bound_at alone, so a device that reports again stays bound to
  // its account. registered_at does move to now, which puts the device last in devices().
  Statement(db_,
            "INSERT INTO devices (device_id, platform, app_version, os_version, registered_at) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (device_id) DO UPDATE SET platform = excluded.platform, app_version = excluded.app_version, "
            "os_version = excluded.os_version, registered_at = excluded.registered_at")
      .bind(1, report.deviceId)
      .bind(2, report.platform)
      .bind(3, report.appVersion)
      .bind(4, report.osVersion)
      .bind(5, now)
      .run();
  tx.commit();
}

// The device must have called registerDevice before: the update never creates a row, and no
// changed row means an unknown device_id.
void AccountStore::bindDevice(std::int64_t account, const std::string &deviceId) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE devices SET account_id = ?, bound_at = ? WHERE device_id = ?")
      .bind(1, account)
      .bind(2, clockNow())
      .bind(3, deviceId)
      .run();
  if (db_.changes() == 0) throw Refusal(codes::notFound, "设备未注册");
}

void AccountStore::expireAllAccessTokens() {
  std::lock_guard lock(mutex_);
  // Time 0 lies before any current clock reading, so each access token fails the check in
  // accountForAccessToken. The refresh tokens are untouched, and refresh still gives out a new
  // pair.
  Statement(db_, "UPDATE sessions SET access_expires_at = 0").run();
}

void AccountStore::clearAll() {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // Accounts go last, after the tables that refer to them, so each delete stands by itself and
  // does not lean on the ON DELETE actions. The transaction keeps a failure halfway from leaving a
  // partly emptied store.
  for (const char *sql : {"DELETE FROM sessions", "DELETE FROM sign_in_codes_by_client", "DELETE FROM device_registrations", "DELETE FROM history",
                          "DELETE FROM favorites", "DELETE FROM children", "DELETE FROM devices", "DELETE FROM sign_in_requests",
                          "DELETE FROM accounts"})
    Statement(db_, sql).run();
  tx.commit();
}

void AccountStore::setFavoriteNote(const std::string &email, const std::string &templateCode,
                                   const std::optional<std::string> &note) {
  std::lock_guard lock(mutex_);
  // An unknown e-mail address makes the subquery NULL, which equals no account_id, so it ends in
  // the same refusal as a template that is not a favorite. SQLite counts a matched row as changed
  // even when the note stays the same.
  Statement(db_,
            "UPDATE favorites SET note = ? WHERE template_code = ? AND account_id = "
            "(SELECT id FROM accounts WHERE email = ?)")
      .bind(1, note)
      .bind(2, templateCode)
      .bind(3, email)
      .run();
  if (db_.changes() == 0) throw Refusal(codes::notFound, "该账号没有收藏这个模板");
}

// Lists the devices of all accounts, with account_id given out as user_id. Both user_id and
// bound_at are null until bindDevice has run; deleting an account would clear only account_id and
// leave bound_at.
json AccountStore::devices() {
  std::lock_guard lock(mutex_);
  Statement rows(db_,
                 "SELECT device_id, platform, app_version, os_version, account_id, registered_at, bound_at "
                 "FROM devices ORDER BY registered_at");
  json list = json::array();
  while (rows.step()) {
    json device = {{"device_id", rows.text(0)},
                   {"platform", rows.text(1)},
                   {"app_version", rows.text(2)},
                   {"os_version", rows.text(3)},
                   {"user_id", nullptr},
                   {"registered_at", isoUtcFromMillis(rows.integer(5))},
                   {"bound_at", nullptr}};
    if (!rows.isNull(4)) device["user_id"] = rows.integer(4);
    if (!rows.isNull(6)) device["bound_at"] = isoUtcFromMillis(rows.integer(6));
    list.push_back(std::move(device));
  }
  return json{{"list", std::move(list)}};
}

}  // namespace paxolune::service
