/*
 * Runs the HTTP service: it routes requests for accounts, child profiles, the catalogue, history,
 * favourites, devices, updates and pictures to the members that answer them. The constructor
 * installs the routes; after that bind comes before run, and stop ends it. A request first meets
 * the pre-routing handler, then a route that checks its input, and the account where one is
 * needed, and the post-routing handler records it for tests. Requests run on several threads, so
 * sign-in codes and recorded requests share controlLock_, and lines written by say and complain go
 * through outputLock_.
 */
#include "server.h"

#include <fstream>
#include <iostream>
#include <regex>

#include "input.h"
#include "time_text.h"
#include "tokens.h"

namespace paxolune::service {
namespace {

using httplib::Request;
using httplib::Response;

constexpr int kApplicationId = 5;
constexpr std::size_t kParamsMaxLength = 64 * 1024;
constexpr std::size_t kRecentRequestsKept = 500;
const char *const kDefaultAvatar = "\xF0\x9F\x90\xB0";  // 🐰, the first of the avatars

/// The pages that may call us from a browser context: our own scheme in the application, and a
/// loopback origin when tests serve the built front end from a local port.
bool isAllowedOrigin(const std::string &origin) {
  // Compiled once. regex_match needs the whole origin to fit, so a host that merely begins with
  // localhost does not pass, nor does https. The port may be left out.
  static const std::regex loopback(R"(^http://(127\.0\.0\.1|localhost)(:[0-9]{1,5})?$)");
  return origin == "paxolune://localhost" || std::regex_match(origin, loopback);
}

// Runs for each request before routing. An origin that is not allowed only goes without the
// headers; the request itself is still handled, and it is the browser that withholds the reply
// from the page.
void allowOrigin(const Request &req, Response &res) {
  const std::string origin = req.get_header_value("Origin");
  if (origin.empty() || !isAllowedOrigin(origin)) return;
  res.set_header("Access-Control-Allow-Origin", origin);
  // The reply echoes the caller's origin rather than a wildcard, so a cache must keep the replies
  // for different origins apart.
  res.set_header("Vary", "Origin");
  res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
  res.set_header("Access-Control-Allow-Headers", "Content-Type, Authorization, x-refresh-token");
  res.set_header("Access-Control-Max-Age", "600");
}

std::string lowerCase(std::string text) {
  for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// The e-mail address as the account's key: trimmed and in lower case, refused when it is no address.
std::string accountAddress(const json &body) {
  // Sign-in and the test controls build the address the same way, so a code kept under it is found
  // again whatever case the address was typed in.
  std::string address = lowerCase(trimBlanks(requireText(body, "account", 1, 254)));
  if (!isEmailAddress(address)) refuseField("account", "不是有效的邮箱地址");
  return address;
}

void requireEmailSignIn(const json &body) {
  if (requireInteger(body, "application_id", 0, INT32_MAX) != kApplicationId)
    refuseField("application_id", "不是本应用");
  if (requireText(body, "type", 1, 16) != "email") refuseField("type", "只支持 email");
}

std::string templateCode(const json &body) {
  std::string code = requireText(body, "template_code", 1, 64);
  if (!isTemplateCode(code)) refuseField("template_code", "格式不对");
  return code;
}

// Shared by create and update. With creating set, a missing gender becomes 0 and a missing avatar
// the default one; otherwise they stay unset, so updateChild can tell a member that was not sent.
// The name is required in both cases.
ChildFields childFields(const json &body, bool creating) {
  ChildFields fields;
  const std::string name = trimBlanks(requireText(body, "name", 0, 200));
  auto length = utf16Length(name);
  // The lines after this rely on refuseField not returning: length may be dereferenced only when
  // it holds a value.
  if (!length || *length == 0) refuseField("name", "不能为空");
  if (*length > 12) refuseField("name", "最多 12 个字");
  if (hasControlCharacters(name)) refuseField("name", "含有不可见字符");
  fields.name = name;
  fields.gender = optionalInteger(body, "gender", 0, 2);
  // An empty birthday is taken as not sent, while an empty avatar below is refused.
  if (auto birthday = optionalText(body, "birthday", 40); birthday && !birthday->empty()) {
    if (!isBirthdayText(*birthday)) refuseField("birthday", "应为 YYYY-MM-DD 格式的日期");
    fields.birthday = *birthday;
  }
  fields.avatarEmoji = optionalText(body, "avatar_emoji", 16);
  if (fields.avatarEmoji && (fields.avatarEmoji->empty() || hasControlCharacters(*fields.avatarEmoji)))
    refuseField("avatar_emoji", "不是有效的头像");
  if (creating) {
    fields.gender = fields.gender.value_or(0);
    fields.avatarEmoji = fields.avatarEmoji.value_or(kDefaultAvatar);
  }
  return fields;
}

// Parses only to check. The text is handed on exactly as sent, not written out again from the
// parsed value, and a missing or empty one becomes an empty object.
std::string preferencesText(const json &body) {
  auto text = optionalText(body, "preferences", 4000);
  if (!text || text->empty()) return "{}";
  json parsed = json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) refuseField("preferences", "应为 JSON 对象文本");
  return *text;
}

/// The host derives the identifier from the hardware or generates one, but where it falls back to
/// a file of its own it sends whatever that file holds: any text that is not blank is an identifier.
std::string deviceId(const json &body) {
  std::string id = requireText(body, "device_id", 1, 128);
  // Only the copy used for this test is trimmed. The identifier keeps its blanks, so registering
  // and binding work on the same text.
  if (trimBlanks(id).empty()) refuseField("device_id", "不能为空");
  if (hasControlCharacters(id)) refuseField("device_id", "含有不可见字符");
  return id;
}

/// A copy of a request body fit for the test log: secrets are replaced.
json redactedBody(const std::string &text) {
  if (text.empty()) return nullptr;
  // Large or odd bodies are summarised: the log only has to show what a test sent, and a deeply nested
  // document must not reach the recursive JSON writer.
  if (text.size() > 16 * 1024) return "<" + std::to_string(text.size()) + " bytes>";
  json body = json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return "<not a JSON object>";
  // Members at the top level are the ones replaced. A new request member that carries a secret has
  // to be added to this list.
  for (const char *secret : {"refresh_token", "access_token", "verify_code"})
    if (body.contains(secret)) body[secret] = "<hidden>";
  return body;
}

}  // namespace

// config is moved into config_ and the other members read from config_, so config_ has to be
// declared ahead of them in the class. Seconds become milliseconds for the accounts: 900 gives
// 900000.
Service::Service(ServiceConfig config)
    : config_(std::move(config)),
      accounts_(config_.databasePath.string(),
                AccountSettings{.accessTtlMillis = config_.accessTtlSeconds * 1000, .limits = {}, .clock = config_.clock}),
      catalogue_(Catalogue::builtIn()),
      content_(config_.iconSetsFolder, config_.cacheFolder, config_.pictureCache),
      releases_(config_.releaseFolder, config_.releaseKey),
      server_(config_.connectionLimits),
      fixedCode_(config_.fixedCode) {
  installRoutes();
  installContentRoutes();
  if (config_.testControls) installControlRoutes();
  // Has to stay last: the library tries routes in the order they were added, and a pattern that
  // fits every path would hide a body route installed after it.
  installBodyCatchAll();
}

// Registers a POST route whose handler runs only once readBody reports a complete body, so
// handlers need not care about its size or transfer coding. Taking the content reader keeps the
// library from reading the body on its own before the limit is applied.
void Service::post(const std::string &pattern, httplib::Server::Handler handler) {
  server_.Post(pattern, [this, handler](const Request &req, Response &res, const httplib::ContentReader &reader) {
    switch (server_.readBody(req, reader)) {
      case GuardedServer::Body::complete: handler(req, res); break;
      case GuardedServer::Body::tooLarge: sendEnvelope(res, envelope(codes::tooLarge, "请求体太大"), 413); break;
      case GuardedServer::Body::broken: sendEnvelope(res, envelope(codes::badInput, "请求体不完整或无法解码"), 400); break;
    }
  });
}

void Service::installBodyCatchAll() {
  // Without a route of ours the library would read any body whole, undecoded limits and all, only to
  // answer 404: read it within the limit here.
  auto unknown = [this](const Request &req, Response &res, const httplib::ContentReader &reader) {
    if (server_.readBody(req, reader) == GuardedServer::Body::tooLarge) {
      sendEnvelope(res, envelope(codes::tooLarge, "请求体太大"), 413);
      return;
    }
    sendEnvelope(res, envelope(codes::notFound, "接口不存在"), 404);
  };
  server_.Post(".*", unknown);
  server_.Put(".*", unknown);
  server_.Patch(".*", unknown);
  server_.Delete(".*", unknown);
}

Service::~Service() { stop(); }

// Has to come before run. Returns the port in use, or -1 when the address cannot be bound; a
// configured port of 0 lets the system pick a free one.
int Service::bind() {
  // Sheets ask for hundreds of pictures at once over a few kept-alive connections.
  server_.set_keep_alive_max_count(100000);
  server_.set_keep_alive_timeout(10);
  server_.set_tcp_nodelay(true);  // small replies must not wait for the peer's delayed acknowledgement
  // Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which lets a second stand-in
  // share the port and silently receive half of the requests meant for the first.
  server_.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  if (config_.port == 0) {
    port_ = server_.bind_to_any_port(config_.host);
  } else {
    port_ = server_.bind_to_port(config_.host, config_.port) ? config_.port : -1;
  }
  if (port_ > 0) server_.raiseListenBacklog();
  // Worked out after binding because with port 0 the number is known only now. The update answer
  // starts its download addresses with this base.
  publicBase_ = config_.publicBase.empty() ? "http://" + config_.host + ":" + std::to_string(port_) : config_.publicBase;
  return port_;
}

// Serves on the socket that bind opened and returns when the server stops.
void Service::run() { server_.listen_after_bind(); }

// The destructor calls this too, so it has to do nothing when the server was never started or has
// already stopped.
void Service::stop() {
  if (server_.is_running()) server_.stop();
}

void Service::say(const std::string &line) {
  // Worker threads write at the same time; the lock keeps their lines whole. The output callback
  // runs while the lock is held.
  std::lock_guard lock(outputLock_);
  if (config_.output) {
    config_.output(line);
  } else {
    std::cout << line << std::endl;
  }
}

// Like say, but goes to the error stream when no output callback is set; with one, both kinds of
// line arrive there.
void Service::complain(const std::string &line) {
  std::lock_guard lock(outputLock_);
  if (config_.output) {
    config_.output(line);
  } else {
    std::cerr << line << std::endl;
  }
}

std::string Service::chooseSignInCode() {
  std::lock_guard lock(controlLock_);
  return fixedCode_ ? *fixedCode_ : newSignInCode();
}

// The prefix is 7 characters and its case counts; a token has to follow it, and a header of 512
// characters or more is not looked up. A missing, malformed or unknown token gets the same
// refusal, so the client cannot tell them apart.
std::int64_t Service::requireAccount(const Request &req) {
  static const std::string bearer = "Bearer ";
  const std::string header = req.get_header_value("Authorization");
  if (header.size() > bearer.size() && header.compare(0, bearer.size(), bearer) == 0 && header.size() < 512)
    if (auto account = accounts_.accountForAccessToken(header.substr(bearer.size()))) return *account;
  throw Refusal(codes::signedOut, "登录已过期，请重新登录", 401);
}

// Keeps only requests under /api/, so the control routes do not record themselves. The entry is
// put together before the lock is taken, which leaves just the push and the trimming of old
// entries inside it.
void Service::remember(const Request &req, const Response &res) {
  if (!config_.testControls || req.path.rfind("/api/", 0) != 0) return;
  json entry = {{"method", req.method},
                {"path", req.path},
                {"query", json::object()},
                {"body", redactedBody(req.body)},
                {"status", res.status},
                {"at", isoUtcFromMillis(nowMillis())}};
  for (const auto &[key, value] : req.params) entry["query"][key] = value;
  std::lock_guard lock(controlLock_);
  recentRequests_.push_back(std::move(entry));
  while (recentRequests_.size() > kRecentRequestsKept) recentRequests_.pop_front();
}

void Service::installRoutes() {
  // Every route answers an envelope: refusals as their code and message, anything unexpected as 500.
  auto route = [this](auto handler) {
    return [this, handler](const Request &req, Response &res) {
      try {
        sendEnvelope(res, handler(req));
      } catch (const Refusal &refusal) {
        // Zero means the refusal names no waiting time, so the header is left out.
        if (refusal.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(refusal.retryAfterSeconds));
        sendEnvelope(res, envelope(refusal.code, refusal.what()), refusal.httpStatus);
      } catch (const std::exception &error) {
        std::cerr << "[service] " << req.method << " " << req.path << " failed: " << error.what() << std::endl;
        sendEnvelope(res, envelope(codes::internal, "服务器内部错误"), 500);
      }
    };
  };

  server_.set_pre_routing_handler([this](const Request &req, Response &res) {
    // Comes first so that the early replies below carry the origin headers too; without them a
    // page could not read the refusal.
    allowOrigin(req, res);
    if (req.method == "OPTIONS") {
      res.status = 204;
      return httplib::Server::HandlerResponse::Handled;
    }
    // Every body we take is JSON; the library would parse a multipart form on its own, unbounded.
    if (req.is_multipart_form_data()) {
      // The body stays unread, and its bytes must not be taken for the next request on this
      // connection.
      GuardedServer::closeAfterReply();
      sendEnvelope(res, envelope(codes::badInput, "请求体必须是 JSON 对象"), 415);
      return httplib::Server::HandlerResponse::Handled;
    }
    // The failure stands for the web service's gateway: pictures come from the content host, which
    // is another host, so a sheet's picture requests must not take the failure meant for a service call.
    if (config_.testControls && req.path.rfind("/api/", 0) == 0 && failNextRequest_.exchange(false)) {
      // Exactly one request takes the flag, even when several arrive together, because exchange
      // reads and clears it in one step. It stands last in the condition, so requests outside
      // /api/ do not use it up, and preflights and multipart forms have already left above.
      res.status = 502;
      res.set_content("<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad Gateway</h1></body></html>",
                      "text/html");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Fills in an envelope for error replies that have no body yet, such as the one for an unknown
  // address; a body written by a route is left as it is.
  server_.set_error_handler([](const Request &, Response &res) {
    if (!res.body.empty()) return;
    switch (res.status) {
      case 404: sendEnvelope(res, envelope(codes::notFound, "接口不存在"), 404); break;
      case 413: sendEnvelope(res, envelope(codes::tooLarge, "请求体太大"), 413); break;
      case 502: break;
      default: sendEnvelope(res, envelope(res.status, "请求无法处理"), res.status); break;
    }
  });

  // Catches what routes outside the wrapper above let through, for example when a release file
  // vanishes before its size is read.
  server_.set_exception_handler([](const Request &req, Response &res, std::exception_ptr) {
    std::cerr << "[service] " << req.method << " " << req.path << " failed" << std::endl;
    sendEnvelope(res, envelope(codes::internal, "服务器内部错误"), 500);
  });

  // Recorded before the reply leaves, so a test that asks right after its request finds it.
  server_.set_post_routing_handler([this](const Request &req, Response &res) { remember(req, res); });
  server_.set_logger([this](const Request &req, const Response &res) {
    if (config_.logRequests && req.path.rfind("/api/", 0) == 0)
      say("[service] " + req.method + " " + req.path + " -> " + std::to_string(res.status));
  });

  // Account: sign-in by e-mail code, and token renewal.
  post("/api/v1/user/send-code", route([this](const Request &req) {
    json body = requestObject(req);
    requireEmailSignIn(body);
    const std::string address = accountAddress(body);
    const std::string code = chooseSignInCode();
    // Stored before it is printed: when storeSignInCode throws, no code is shown or kept for the
    // last-code control.
    accounts_.storeSignInCode(address, code, req.remote_addr);
    // There is no mail server: the code goes to our own output for the developer or the test.
    say("[service] sign-in code for " + address + ": " + code);
    if (config_.testControls) {
      std::lock_guard lock(controlLock_);
      lastCodes_[address] = code;
    }
    return envelope(codes::ok, "验证码已发送");
  }));

  post("/api/v1/user/verify-register", route([this](const Request &req) {
    json body = requestObject(req);
    requireEmailSignIn(body);
    const std::string address = accountAddress(body);
    const std::string code = requireText(body, "verify_code", 1, 16);
    if (code.size() != 6 || code.find_first_not_of("0123456789") != std::string::npos)
      refuseField("verify_code", "应为 6 位数字");
    TokenPair pair = accounts_.verifySignInCode(address, code, req.remote_addr);
    json reply = envelope(codes::ok, "登录成功");
    reply["data"] = pair.userId;
    reply["token_data"] = {
        {"access_token", pair.accessToken}, {"refresh_token", pair.refreshToken}, {"user_id", pair.userId}};
    return reply;
  }));

  post("/api/api-vemo/v1/user/refresh-token", route([this](const Request &req) {
    json body = requestObject(req);
    const std::string refreshToken = requireText(body, "refresh_token", 1, 256);
    // Taken after the body has been checked, so a malformed request leaves the flag for the next
    // one. The refusal comes before accounts_.refresh, so the refresh token is not used.
    if (refuseNextRefresh_.exchange(false)) throw Refusal(codes::refreshRefused, "登录已失效，请重新登录");
    TokenPair pair = accounts_.refresh(refreshToken);
    return successEnvelope({{"access_token", pair.accessToken}, {"refresh_token", pair.refreshToken}});
  }));

  // Child profiles.
  server_.Get("/api/v1/paxolune/child/list",
              route([this](const Request &req) { return successEnvelope(accounts_.listChildren(requireAccount(req))); }));

  post("/api/v1/paxolune/child/create", route([this](const Request &req) {
    // The account is checked before the JSON, so a signed-out client gets 401 even when its body
    // is wrong too. The other routes that need an account keep this order.
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    ChildFields fields = childFields(body, true);
    const bool makeDefault = optionalBool(body, "is_default").value_or(false);
    return successEnvelope(accounts_.createChild(account, fields, makeDefault, preferencesText(body)));
  }));

  post("/api/v1/paxolune/child/update", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    const std::int64_t id = requireInteger(body, "id", 1, INT64_MAX);
    return successEnvelope(accounts_.updateChild(account, id, childFields(body, false)));
  }));

  post("/api/v1/paxolune/child/delete", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    accounts_.deleteChild(account, requireInteger(body, "id", 1, INT64_MAX));
    return successEnvelope(nullptr);
  }));

  // Catalogue and topics: the same for every account, readable before sign-in.
  server_.Get("/api/v1/paxolune/template/list", route([this](const Request &req) {
    auto category = queryText(req, "category", 32);
    if (category && !Catalogue::isCategory(*category)) refuseField("category", "不是已知分类");
    auto status = queryInteger(req, "status", 0, 2);
    std::optional<int> statusFilter;
    if (status) statusFilter = static_cast<int>(*status);
    return successEnvelope({{"list", catalogue_.templates(category, statusFilter)}});
  }));

  server_.Get("/api/v1/paxolune/topic/active", route([this](const Request &) {
    auto topic = catalogue_.activeTopic();
    // Having no active topic is a success with null, while an unknown slug in the route below is a
    // refusal.
    return successEnvelope(topic ? *topic : json(nullptr));
  }));

  server_.Get("/api/v1/paxolune/topic/get", route([this](const Request &req) {
    auto slug = queryText(req, "slug", 64);
    if (!slug) refuseField("slug", "缺失");
    auto topic = catalogue_.topic(*slug);
    if (!topic) throw Refusal(codes::notFound, "专题不存在或已下架");
    return successEnvelope(*topic);
  }));

  // History.
  server_.Get("/api/v1/paxolune/history/list", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    const std::int64_t page = queryInteger(req, "page", 1, 1000000).value_or(1);
    const std::int64_t pageSize = queryInteger(req, "page_size", 1, 100).value_or(20);
    auto childId = queryInteger(req, "child_id", 1, INT64_MAX);
    return successEnvelope(accounts_.listHistory(account, page, pageSize, childId));
  }));

  post("/api/v1/paxolune/history/create", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    HistoryFields fields;
    fields.templateCode = templateCode(body);
    fields.templateTitle = optionalText(body, "template_title", 100).value_or("");
    fields.params = requireText(body, "params", 0, kParamsMaxLength);
    fields.pageCount = requireInteger(body, "page_count", 1, 10000);
    fields.childId = optionalInteger(body, "child_id", 1, INT64_MAX);
    return successEnvelope(accounts_.createHistory(account, fields));
  }));

  post("/api/v1/paxolune/history/delete", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    accounts_.deleteHistory(account, requireInteger(body, "id", 1, INT64_MAX));
    return successEnvelope(nullptr);
  }));

  // Favourites.
  server_.Get("/api/v1/paxolune/favorite/list",
              route([this](const Request &req) { return successEnvelope(accounts_.listFavorites(requireAccount(req))); }));

  post("/api/v1/paxolune/favorite/add", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    const std::string code = templateCode(body);
    // A favourite without params gets an empty object; history above insists on the member.
    const std::string params = optionalText(body, "params", kParamsMaxLength).value_or("{}");
    return successEnvelope(accounts_.addFavorite(account, code, params));
  }));

  post("/api/v1/paxolune/favorite/remove", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    accounts_.removeFavorite(account, templateCode(body));
    return successEnvelope(nullptr);
  }));

  // Devices: registration works signed out, binding needs the account.
  post("/api/v1/paxolune/device/register", route([this](const Request &req) {
    json body = requestObject(req);
    DeviceReport report;
    report.deviceId = deviceId(body);
    report.platform = requireText(body, "platform", 1, 16);
    if (report.platform != "mac" && report.platform != "windows" && report.platform != "linux")
      refuseField("platform", "应为 mac、windows 或 linux");
    report.appVersion = requireText(body, "app_version", 1, 32);
    report.osVersion = optionalText(body, "os_version", 64).value_or("");
    if (hasControlCharacters(report.appVersion) || hasControlCharacters(report.osVersion))
      refuseField("app_version", "含有不可见字符");
    accounts_.registerDevice(report, req.remote_addr);
    return successEnvelope({{"device_id", report.deviceId}});
  }));

  post("/api/v1/paxolune/device/bind", route([this](const Request &req) {
    const std::int64_t account = requireAccount(req);
    json body = requestObject(req);
    const std::string id = deviceId(body);
    accounts_.bindDevice(account, id);
    return successEnvelope({{"device_id", id}, {"user_id", account}});
  }));

  // Update check: 204 when nothing newer is published, else the manifest the updater reads.
  server_.Get("/api/v1/paxolune/updater", [this](const Request &req, Response &res) {
    // Has its own try block rather than the wrapper, because a good answer is the bare offer and
    // not an envelope, and a ReleaseProblem has to show its cause in the reply.
    try {
      static const std::regex targetForm(R"(^[a-z0-9_-]{1,64}$)");
      auto target = queryText(req, "target", 64);
      if (!target || !std::regex_match(*target, targetForm)) refuseField("target", "格式不对");
      auto current = queryText(req, "current_version", 80);
      if (!current) refuseField("current_version", "缺失");
      auto offer = releases_.offerFor(*target, *current, publicBase_);
      if (!offer) {
        res.status = 204;
        return;
      }
      sendEnvelope(res, *offer);
    } catch (const Refusal &refusal) {
      // The updater would read a 200 as an offer, so a refusal that normally travels with 200 is
      // sent as 400.
      sendEnvelope(res, envelope(refusal.code, refusal.what()), refusal.httpStatus == 200 ? 400 : refusal.httpStatus);
    } catch (const ReleaseProblem &problem) {
      // The publisher's fault, not the client's: the cause goes to our log and into the reply.
      complain(std::string("[releases] no update offered: ") + problem.what());
      sendEnvelope(res, envelope(codes::internal, std::string("发布的更新有误：") + problem.what()), 500);
    }
  });

  server_.Get(R"(/releases/([^/]+))", [this](const Request &req, Response &res) {
    auto path = releases_.bundle(req.matches[1]);
    if (!path) {
      sendEnvelope(res, envelope(codes::notFound, "发布文件不存在"), 404);
      return;
    }
    // Shared because the content provider runs after this handler has returned; the captured
    // pointer keeps the file open until the transfer is done.
    auto file = std::make_shared<std::ifstream>(*path, std::ios::binary);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(*path));
    res.set_content_provider(size, "application/octet-stream",
                             [file](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                               // Sends at most 65536 bytes a call and is called again with the
                               // next offset: 150000 bytes go out as 65536, 65536 and 18928.
                               std::string chunk(std::min<std::size_t>(length, 64 * 1024), '\0');
                               file->seekg(static_cast<std::streamoff>(offset));
                               file->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                               // Nothing read although bytes are still owed means the file shrank
                               // or failed. Returning false breaks the transfer off, as the
                               // promised length can no longer be met.
                               if (file->gcount() <= 0) return false;
                               return sink.write(chunk.data(), static_cast<std::size_t>(file->gcount()));
                             });
  });
}

void Service::installContentRoutes() {
  // Makes one handler for each picture kind. For /paxolune/flashcard/animals/cat.png the pattern
  // yields the group animals and the slug cat, and both have to pass isSafeName before content_
  // sees them.
  auto serve = [this](PictureKind kind) {
    return [this, kind](const Request &req, Response &res) {
      const std::string group = req.matches[1], slug = req.matches[2];
      if (!ContentHost::isSafeName(group) || !ContentHost::isSafeName(slug)) {
        sendEnvelope(res, envelope(codes::notFound, "图片不存在"), 404);
        return;
      }
      try {
        Picture picture = content_.get(kind, group, slug);
        // Set only after get has succeeded, so a failure reply does not tell caches to keep it for
        // a day.
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(picture.bytes->data(), picture.bytes->size(), picture.contentType);
      } catch (const std::exception &error) {
        std::cerr << "[content] " << req.path << " failed: " << error.what() << std::endl;
        sendEnvelope(res, envelope(codes::internal, "图片生成失败"), 500);
      }
    };
  };
  // Any "?v=" query is ignored: the address without it names the same picture.
  server_.Get(R"(/paxolune/flashcard/([^/]+)/([^/]+)\.png)", serve(PictureKind::flashcard));
  server_.Get(R"(/paxolune/flashcard-outline/([^/]+)/([^/]+)\.svg)", serve(PictureKind::outline));
  server_.Get(R"(/paxolune/coloring/([^/]+)/([^/]+)\.png)", serve(PictureKind::coloring));
  server_.Get(R"(/paxolune/poems/([^/]+)/([^/]+)\.png)", serve(PictureKind::poster));
}

void Service::installControlRoutes() {
  // Turns the result of an action into a success envelope and a Refusal into an envelope of its
  // own. Other exceptions pass on to the exception handler and become 500.
  auto control = [this](auto action) {
    return [this, action](const Request &req, Response &res) {
      try {
        sendEnvelope(res, successEnvelope(action(req)));
      } catch (const Refusal &refusal) {
        sendEnvelope(res, envelope(refusal.code, refusal.what()), refusal.httpStatus);
      }
    };
  };
  post("/__control/expire-tokens", control([this](const Request &) {
    accounts_.expireAllAccessTokens();
    return json(nullptr);
  }));
  post("/__control/refuse-next-refresh", control([this](const Request &) {
    refuseNextRefresh_ = true;
    return json(nullptr);
  }));
  post("/__control/fail-next-request", control([this](const Request &) {
    failNextRequest_ = true;
    return json(nullptr);
  }));
  post("/__control/fixed-code", control([this](const Request &req) {
    // An empty body counts as an empty object, so a bare POST goes back to random codes.
    json body = req.body.empty() ? json::object() : requestObject(req);
    auto code = optionalText(body, "code", 6);
    if (code && (code->size() != 6 || code->find_first_not_of("0123456789") != std::string::npos))
      refuseField("code", "应为 6 位数字");
    std::lock_guard lock(controlLock_);
    fixedCode_ = code;  // null goes back to random codes
    return json{{"code", code ? json(*code) : json(nullptr)}};
  }));
  post("/__control/last-code", control([this](const Request &req) {
    const std::string address = accountAddress(requestObject(req));
    std::lock_guard lock(controlLock_);
    auto found = lastCodes_.find(address);
    if (found == lastCodes_.end()) throw Refusal(codes::notFound, "没有发给这个邮箱的验证码");
    return json{{"code", found->second}};
  }));
  post("/__control/clear", control([this](const Request &) {
    // The accounts are emptied before the lock is taken. A fixed code is not reset here: it stays
    // until the fixed-code route changes it.
    accounts_.clearAll();
    std::lock_guard lock(controlLock_);
    recentRequests_.clear();
    lastCodes_.clear();
    refuseNextRefresh_ = false;
    failNextRequest_ = false;
    return json(nullptr);
  }));
  post("/__control/requests", control([this](const Request &) {
    std::lock_guard lock(controlLock_);
    // Copied into JSON under the lock, as requests running meanwhile add to the list.
    return json{{"list", json(recentRequests_)}};
  }));
  post("/__control/devices", control([this](const Request &) { return accounts_.devices(); }));
  post("/__control/favorite-note", control([this](const Request &req) {
    json body = requestObject(req);
    const std::string address = accountAddress(body);
    const std::string code = templateCode(body);
    auto note = optionalText(body, "note", 200);
    if (note && note->empty()) note.reset();
    accounts_.setFavoriteNote(address, code, note);
    return json(nullptr);
  }));
}

}  // namespace paxolune::service
