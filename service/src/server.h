#pragma once
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "accounts.h"
#include "catalogue.h"
#include "guarded_server.h"
#include "pictures.h"
#include "releases.h"

namespace paxolune::service {

struct ServiceConfig {
  std::string host = "127.0.0.1";
  int port = 10003;  // 0 picks a free port (tests)
  std::filesystem::path databasePath;
  std::filesystem::path releaseFolder;
  std::filesystem::path cacheFolder;
  std::filesystem::path iconSetsFolder = PAXOLUNE_ICON_SETS_DIR;
  bool testControls = false;
  std::optional<std::string> fixedCode;
  std::int64_t accessTtlSeconds = 2 * 60 * 60;
  /// Receives each line of our own output (sign-in codes, the request log); standard output when unset.
  std::function<void(const std::string &)> output;
  bool logRequests = true;
  /// Milliseconds since the epoch for accounts and sign-in limits; the system clock when unset.
  std::function<std::int64_t()> clock;
  ConnectionLimits connectionLimits;
  PictureCacheBudget pictureCache;
  /// The origin our own addresses start with (update bundles), e.g. "http://127.0.0.1:10003"; when
  /// empty, our listening address. Never taken from a request.
  std::string publicBase;
  /// The minisign public key (its file, or the base64 of it) releases must be signed with; by default
  /// the key the application is built to trust.
  std::string releaseKey = PAXOLUNE_RELEASE_KEY;
};

/// The stand-in: the REST service under /api/..., the content host under /paxolune/..., update
/// bundles under /releases/... and, when enabled, the test controls under /__control/....
class Service {
 public:
  explicit Service(ServiceConfig config);
  ~Service();

  /// Binds the listening socket; the port it got, or -1 when the address is taken.
  int bind();
  /// Serves until `stop`.
  void run();
  void stop();

 private:
  void installRoutes();
  void installContentRoutes();
  void installControlRoutes();
  void installBodyCatchAll();
  /// A POST route whose body is read within the body limit (after decoding) before the handler runs.
  void post(const std::string &pattern, httplib::Server::Handler handler);
  std::int64_t requireAccount(const httplib::Request &req);
  std::string chooseSignInCode();
  void say(const std::string &line);
  /// A fault on our side (a bad release, say): standard error, or the output receiver when set.
  void complain(const std::string &line);
  void remember(const httplib::Request &req, const httplib::Response &res);

  ServiceConfig config_;
  AccountStore accounts_;
  Catalogue catalogue_;
  ContentHost content_;
  ReleaseShelf releases_;
  GuardedServer server_;
  int port_ = -1;
  std::string publicBase_;

  std::mutex outputLock_;
  std::mutex controlLock_;
  std::optional<std::string> fixedCode_;
  std::atomic<bool> refuseNextRefresh_{false};
  std::atomic<bool> failNextRequest_{false};
  std::deque<json> recentRequests_;
  std::unordered_map<std::string, std::string> lastCodes_;  // by address, kept only with the test controls
};

}  // namespace paxolune::service
