/*
 * Runs the service on a background thread of the test process and sends it HTTP requests over
 * loopback. The constructor binds first, because the client needs the port, and the destructor
 * takes things down in a fixed order. Requests share one client and come back as a Reply. Lines
 * the service prints are gathered under a lock, and signIn finds its code among them.
 */
#include "running_service.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <stdexcept>

namespace paxolune::service::testing {

// Names match in any letter case and the first match wins. An absent header and an empty one both
// give an empty string.
std::string Reply::header(const std::string &name) const {
  for (const auto &[key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return {};
}

namespace {

std::filesystem::path freshFolder() {
  std::random_device random;
  auto folder = std::filesystem::temp_directory_path() / ("paxolune-service-test-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

Reply toReply(const httplib::Result &result) {
  // A result is empty only when no response arrived, and that throws. A refusal such as status 429
  // is an ordinary reply for the test to examine.
  if (!result) throw std::runtime_error("request failed: " + httplib::to_string(result.error()));
  // With exceptions off, parse marks text that is not JSON as discarded; the next step turns that
  // mark into null, and raw keeps the text.
  Reply reply{result->status, json::parse(result->body, nullptr, false), result->body, result->headers};
  if (reply.body.is_discarded()) reply.body = nullptr;
  return reply;
}

httplib::Headers authorised(const std::string &token, httplib::Headers headers = {}) {
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  return headers;
}

}  // namespace

RunningService::RunningService(Options options) {
  // Only a folder made here is removed at the end, so a test that passes its own can start a
  // second service on the same data.
  ownsFolder_ = options.dataFolder.empty();
  folder_ = ownsFolder_ ? freshFolder() : options.dataFolder;
  ServiceConfig config;
  // Port 0 lets the system pick a free port; bind returns the one it got.
  config.port = 0;
  config.databasePath = folder_ / "service.db";
  config.releaseFolder = folder_ / "releases";
  config.cacheFolder = folder_ / "picture-cache";
  config.testControls = true;
  config.fixedCode = options.fixedCode;
  config.clock = options.clock;
  config.connectionLimits = options.limits;
  if (!options.releaseKey.empty()) config.releaseKey = options.releaseKey;
  config.publicBase = options.publicBase;
  // The service may print from its own threads while a test reads, hence the lock. The callback
  // holds this, so the service must be gone before the lines are.
  config.output = [this](const std::string &line) {
    std::lock_guard lock(linesLock_);
    lines_.push_back(line);
  };
  service_ = std::make_unique<Service>(config);
  port_ = service_->bind();
  if (port_ <= 0) throw std::runtime_error("the stand-in could not bind a port");
  thread_ = std::thread([this] { service_->run(); });
  client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  // A bound for a hang only: a busy machine may take long to draw a picture the first time.
  client_->set_read_timeout(60, 0);
}

// The client closes its kept-alive connection before the service stops. The service is freed only
// after the join, since the thread is inside its run, and the folder goes last because the
// database lies in it.
RunningService::~RunningService() {
  client_.reset();
  service_->stop();
  if (thread_.joinable()) thread_.join();
  service_.reset();
  if (ownsFolder_) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

Reply RunningService::get(const std::string &path, const std::string &accessToken, const httplib::Headers &extra) {
  return toReply(client_->Get(path, authorised(accessToken, extra)));
}

Reply RunningService::post(const std::string &path, const json &body, const std::string &accessToken) {
  return postRaw(path, body.dump(), accessToken);
}

Reply RunningService::postRaw(const std::string &path, const std::string &body, const std::string &accessToken) {
  return toReply(client_->Post(path, authorised(accessToken), body, "application/json"));
}

std::vector<std::string> RunningService::lines() {
  std::lock_guard lock(linesLock_);
  return lines_;
}

std::optional<std::string> RunningService::printedCode(const std::string &email) {
  const std::regex form("sign-in code for " + email + ": ([0-9]{6})$");
  std::optional<std::string> code;
  std::smatch match;
  // The loop does not stop at a match, so the newest code replaces earlier ones.
  for (const auto &line : lines())
    if (std::regex_search(line, match, form)) code = match[1];
  return code;
}

RunningService::Session RunningService::signIn(const std::string &email) {
  Reply sent = post("/api/v1/user/send-code", {{"application_id", 5}, {"type", "email"}, {"account", email}});
  // An envelope without a code reads as -1 and so counts as a refusal.
  if (sent.body.value("code", -1) != 0) throw std::runtime_error("send-code refused: " + sent.raw);
  auto code = printedCode(email);
  if (!code) throw std::runtime_error("no sign-in code printed for " + email);
  Reply verified = post("/api/v1/user/verify-register",
                        {{"application_id", 5}, {"type", "email"}, {"account", email}, {"verify_code", *code}});
  if (verified.body.value("code", -1) != 0) throw std::runtime_error("verify-register refused: " + verified.raw);
  const json &tokens = verified.body["token_data"];
  return {tokens["access_token"], tokens["refresh_token"], tokens["user_id"].get<long long>()};
}

}  // namespace paxolune::service::testing
