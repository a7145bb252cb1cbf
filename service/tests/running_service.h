#pragma once
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server.h"

namespace paxolune::service::testing {

using json = nlohmann::json;

struct Reply {
  int status = 0;
  json body;  // null when the body is empty or not JSON
  std::string raw;
  httplib::Headers headers;
  std::string header(const std::string &name) const;
};

/// A stand-in started in this process on a free loopback port, with its own temporary data folder
/// and the test controls on. Talks to it over real HTTP with a kept-alive connection.
class RunningService {
 public:
  struct Options {
    std::optional<std::string> fixedCode;
    std::filesystem::path dataFolder;  // empty: a fresh temporary folder, removed afterwards
    std::function<std::int64_t()> clock;  // unset: the system clock
    ConnectionLimits limits;
    std::string releaseKey;  // empty: the key the application is built with
    std::string publicBase;
  };
  RunningService() : RunningService(Options{}) {}
  explicit RunningService(Options options);
  ~RunningService();

  int port() const { return port_; }
  const std::filesystem::path &dataFolder() const { return folder_; }
  std::filesystem::path releaseFolder() const { return folder_ / "releases"; }

  Reply get(const std::string &path, const std::string &accessToken = "",
            const httplib::Headers &extra = {});
  Reply post(const std::string &path, const json &body, const std::string &accessToken = "");
  Reply postRaw(const std::string &path, const std::string &body, const std::string &accessToken = "");

  /// Every line the stand-in printed so far.
  std::vector<std::string> lines();
  /// The last sign-in code printed for the address, read from the stand-in's own output.
  std::optional<std::string> printedCode(const std::string &email);

  struct Session {
    std::string accessToken, refreshToken;
    long long userId = 0;
  };
  /// Signs in as the address with the code the stand-in printed.
  Session signIn(const std::string &email);

 private:
  std::filesystem::path folder_;
  bool ownsFolder_ = false;
  std::unique_ptr<Service> service_;
  std::thread thread_;
  int port_ = -1;
  std::unique_ptr<httplib::Client> client_;
  std::mutex linesLock_;
  std::vector<std::string> lines_;
};

}  // namespace paxolune::service::testing
