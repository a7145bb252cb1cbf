#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "database.h"
#include "envelope.h"

namespace paxolune::service {

/// How often codes may be sent and guessed. A code is six digits, sent for one client (network address)
/// and tried only from it. With these limits one client takes at most `failuresPerAddress` checked
/// guesses at an address per window, 240 a day (one chance in 4,167 of finding a code in a day); once
/// an address has had that many wrong codes, every client that tried one there is refused, and each
/// further client gets one guess, only after asking for a code of its own (one per resend time).
/// Nothing others do touches an owner's code: their wrong tries count against them, not against the
/// code or the client that holds it. Every count is over a sliding window, so every pause ends on its
/// own; the hourly cap on codes counts per client, so others asking for codes cannot use up an owner's.
struct SignInLimits {
  std::int64_t resendMillis = 60 * 1000LL;  // the page's resend countdown
  int codesPerWindow = 5;       // per address and client
  int failuresPerAddress = 10;  // wrong codes for one address, across its codes
  int failuresPerClient = 30;   // wrong codes from one client, across addresses
  int devicesPerClient = 50;    // new devices one client may register
  std::int64_t windowMillis = 60 * 60 * 1000LL;
};

struct AccountSettings {
  std::int64_t accessTtlMillis = 2 * 60 * 60 * 1000LL;
  std::int64_t refreshTtlMillis = 30 * 24 * 60 * 60 * 1000LL;
  std::int64_t codeTtlMillis = 10 * 60 * 1000LL;
  int codeAttempts = 5;
  SignInLimits limits;
  /// Milliseconds since the epoch; tests replace it to walk through a day of requests at once.
  std::function<std::int64_t()> clock;
};

struct TokenPair {
  std::string accessToken;
  std::string refreshToken;
  std::int64_t userId = 0;
};

/// Child profile fields as the profile dialog sends them, already checked for type and range.
/// On update, a missing gender or avatar keeps the stored one; a missing birthday clears it (the
/// dialog leaves the birthday out when its field is empty).
struct ChildFields {
  std::string name;
  std::optional<std::int64_t> gender;
  std::optional<std::string> birthday;
  std::optional<std::string> avatarEmoji;
};

struct HistoryFields {
  std::string templateCode;
  std::string templateTitle;
  std::string params;
  std::int64_t pageCount = 1;
  std::optional<std::int64_t> childId;
};

struct DeviceReport {
  std::string deviceId;
  std::string platform;
  std::string appVersion;
  std::string osVersion;
};

/// Accounts, sessions and every per-account record, in one SQLite file. All methods are safe to call
/// from the server's worker threads; refusals are thrown as `Refusal` and leave the data unchanged.
class AccountStore {
 public:
  AccountStore(const std::string &databasePath, AccountSettings settings);

  // Sign-in by e-mail code. Codes and tokens are stored only as hashes. `client` names the caller (its
  // network address) for the limit on wrong codes per client.
  /// Stores a new code for the address, or refuses (`codeTooSoon`, `tooManyTries`, with the wait) when
  /// the address had a code too recently, too many this window, or too many wrong codes.
  void storeSignInCode(const std::string &email, const std::string &code, const std::string &client);
  TokenPair verifySignInCode(const std::string &email, const std::string &code, const std::string &client);
  TokenPair refresh(const std::string &refreshToken);
  std::optional<std::int64_t> accountForAccessToken(const std::string &accessToken);

  json listChildren(std::int64_t account);
  json createChild(std::int64_t account, const ChildFields &fields, bool makeDefault, const std::string &preferences);
  json updateChild(std::int64_t account, std::int64_t id, const ChildFields &fields);
  void deleteChild(std::int64_t account, std::int64_t id);

  /// One page of the account's history, newest first, with the total count.
  json listHistory(std::int64_t account, std::int64_t page, std::int64_t pageSize, std::optional<std::int64_t> childId);
  json createHistory(std::int64_t account, const HistoryFields &fields);
  void deleteHistory(std::int64_t account, std::int64_t id);

  json listFavorites(std::int64_t account);
  /// Stars a template; starring it again keeps one record and stores the newer parameters.
  json addFavorite(std::int64_t account, const std::string &templateCode, const std::string &params);
  void removeFavorite(std::int64_t account, const std::string &templateCode);

  /// Records a device's report; `client` may add at most `devicesPerClient` new devices a window.
  void registerDevice(const DeviceReport &report, const std::string &client);
  void bindDevice(std::int64_t account, const std::string &deviceId);

  // Test controls.
  void expireAllAccessTokens();
  void clearAll();
  json devices();
  /// Sets (or, with nothing, removes) the note of an account's favourite, as the service's staff would.
  void setFavoriteNote(const std::string &email, const std::string &templateCode, const std::optional<std::string> &note);

 private:
  TokenPair openSession(std::int64_t account, std::int64_t now);
  std::int64_t clockNow() const;
  /// Refuses when `limit` events matching the filter (SQL over kind, email and client with `?` for
  /// each of `values`) lie within the window, saying when the oldest leaves it.
  void refuseWhenOver(const char *filter, const std::vector<std::string> &values, int limit, std::int64_t now,
                      int code, const std::string &what);
  /// Refuses a client past its own wrong codes, or one that guessed wrong at an address that has had
  /// too many wrong codes.
  void refuseGuesser(const std::string &email, const std::string &client, std::int64_t now);
  void recordEvent(const char *kind, const std::string &email, const std::string &client, std::int64_t now);
  json childById(std::int64_t account, std::int64_t id);
  json childFromRow(const Statement &row);

  std::mutex mutex_;
  Database db_;
  AccountSettings settings_;
};

}  // namespace paxolune::service
