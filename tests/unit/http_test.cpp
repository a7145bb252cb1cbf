// The HTTP plugin against a small local server that answers each path in its own way.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>
#include <chrono>
#include <mutex>
#include <thread>

#include "runtime/app.h"
#include "runtime/compiled_context.h"
#include "runtime/plugins/http.h"
#include "src/dispatcher.h"
#include "src/run.h"
#include "test_folders.h"

namespace paxolune {
// Declared in paxolune itself, outside the unnamed namespace below, since there it would name a
// different function that the linker could not find.
const AssetTable& fixture_asset_table();
}

using namespace paxolune;

namespace {

// What the page would have received. While answered is false nothing else has meaning; after that,
// resolved tells whether value or error holds the result.
struct Answer {
  bool answered = false;
  bool resolved = false;
  Json value;
  std::string error;
};

// Writes into an Answer it does not own, so that Answer has to outlive the reply holding this
// recorder.
class Recorder final : public Responder {
 public:
  explicit Recorder(Answer& answer) : answer_(answer) {}
  void resolve(const std::string& json_text) override { answer_ = {true, true, Json::parse(json_text), {}}; }
  void reject(const std::string& text) override { answer_ = {true, false, nullptr, text}; }

 private:
  Answer& answer_;
};

// Repeats because send may take only part of the bytes. A client that hangs up early, as one
// refusing a large body may, would raise SIGPIPE and end the process; MSG_NOSIGNAL turns that into
// an error return, which ends the loop.
void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One connection at a time; each answer closes its connection.
class Server {
 public:
  // Binds to port 0 on the loopback address, so the system picks a free port and parallel test
  // runs do not collide.
  Server() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Reads the address back after the bind, as only then is the chosen port known.
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 16);
    // Started last, in the constructor body: the socket already listens, and lock_ and heads_,
    // though declared after thread_, already exist for serve to use.
    thread_ = std::thread([this] { serve(); });
  }
  // On Linux the shutdown wakes a thread blocked in accept4, which then fails and lets serve
  // return; without that the join could wait forever.
  ~Server() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  int port() const { return port_; }
  // Counts heads with the path between two blanks, so "/loop" does not match "/loops". The lock is
  // needed because the server thread may be adding a head at the same time.
  int requests(std::string_view path) {
    std::lock_guard lock(lock_);
    int count = 0;
    for (const auto& head : heads_) count += head.find(" " + std::string(path) + " ") != std::string::npos;
    return count;
  }

 private:
  void serve() {
    for (;;) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      std::string head;
      char buffer[4096];
      // One recv may bring only part of the head, so reading goes on to the blank line that ends
      // it, or until the client closes or fails.
      while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      {
        // The head is stored before the answer goes out, so a client holding its response is
        // already counted. The lock ends with this block and is not held through a slow answer.
        std::lock_guard lock(lock_);
        heads_.push_back(head);
      }
      answer(fd, head);
      ::close(fd);
    }
  }

  static void answer(int fd, const std::string& head) {
    // Takes the text between the first two blanks: in "GET /loop HTTP/1.1" they stand at 3 and 9,
    // so five characters from index 4 give "/loop".
    const std::string path = head.substr(head.find(' ') + 1, head.find(' ', head.find(' ') + 1) - head.find(' ') - 1);
    if (path == "/reason") {
      send_all(fd, "HTTP/1.1 200 \xff\xfeOK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    } else if (path == "/loop") {
      send_all(fd, "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/declared") {
      // Declares one byte more than the limit but sends three, so a refusal for size has to rest
      // on the header.
      send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kMaxResponseBytes + 1) +
                       "\r\nConnection: close\r\n\r\nabc");
    } else if (path == "/huge") {
      // No length given: the body ends when the connection does, a mebibyte past the limit.
      send_all(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      const std::string mebibyte(1024 * 1024, 'x');
      // The comparison includes the limit itself: with 64 MiB there are 65 rounds of one mebibyte,
      // enough to go past it.
      for (std::size_t sent = 0; sent <= kMaxResponseBytes; sent += mebibyte.size()) send_all(fd, mebibyte);
    } else if (path == "/late") {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nlate");
    } else {
      // Echoes the request line and headers as the body. The two extra characters keep the line
      // break of the last header, so a test can look for any header with its "\r\n".
      const std::string body = head.substr(0, head.find("\r\n\r\n") + 2);
      send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::vector<std::string> heads_;
};

class HttpFetch : public ::testing::Test {
 protected:
  // Builds an App whose authority allows fetches from this server only. The server comes first,
  // because its port is part of the allowed pattern.
  void SetUp() override {
    paths = test_support::folders_inside(temp.path());
    pattern = "http://127.0.0.1:" + std::to_string(server.port()) + "/*";
    CompiledContext compiled = compiled_context();
    grants = {CompiledGrant{"plugin:http|fetch", "main", 1}};
    scopes = {CompiledScopeEntry{1, "http", false, ScopeKind::url, pattern.c_str()}};
    compiled.grants = grants;
    compiled.scopes = scopes;
    // This context starts from the unchanged compiled one; the test's grant and scope enter
    // through the authority built below, which replaces its own before App takes the context over.
    auto context = build_context(compiled_context(), AssetProvider(fixture_asset_table()));
    ASSERT_TRUE(context) << context.error();
    (*context)->paths = paths;
    auto authority = Authority::build(compiled, paths);
    ASSERT_TRUE(authority) << authority.error();
    (*context)->authority = std::move(*authority);
    app = std::make_unique<App>(std::move(*context), std::vector<std::unique_ptr<Plugin>>{}, nullptr, nullptr, RunOptions{});
    // The App gets an empty plugin list; the plugin is kept here and set up by hand, so fetch can
    // call its handle directly.
    http = make_http_plugin();
    http->setup(*app);
  }

  /** Fetches through the plugin and runs the main loop until the page would have its answer. */
  Answer fetch(Json args) {
    Answer answer;
    Invocation call{"plugin:http|fetch", std::move(args), nullptr,
                    std::make_shared<Reply>("plugin:http|fetch", std::make_unique<Recorder>(answer))};
    PluginCall plugin_call{*app, "fetch", 1, call};
    // Bad arguments are thrown, not answered, so they are turned into a rejection here and the
    // tests see both kinds of refusal alike.
    try {
      http->handle(plugin_call);
    } catch (const ArgumentError& error) {
      call.reply->reject(error.what());
    }
    // Drops the call's own share of the reply, so a later answer has to come through one the
    // plugin kept.
    call.reply.reset();
    // The iteration does not block, and an idle round sleeps for a millisecond. A blocking one
    // could wait past the deadline when no event comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!answer.answered && std::chrono::steady_clock::now() < deadline)
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    EXPECT_TRUE(answer.answered);
    return answer;
  }

  std::string url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(server.port()) + std::string(path); }

  // Members are destroyed in reverse order: the plugin goes first, then the app, and the temporary
  // folder and server only after them.
  Server server;
  test_support::TempFolder temp;
  AppPaths paths;
  std::string pattern;
  std::vector<CompiledGrant> grants;
  std::vector<CompiledScopeEntry> scopes;
  std::unique_ptr<App> app;
  std::unique_ptr<Plugin> http;
};

}  // namespace

TEST_F(HttpFetch, AnswersWithinItsLimitsAndRefusesWhatGoesBeyondThem) {
  struct Case {
    Json args;
    std::string error;  // empty: answered
    Json status_text;
    std::string body;
  };
  const std::string too_large = "plugin:http|fetch: the response body is larger than the limit of 64 MiB";
  const Case cases[] = {
      // A status line that is not UTF-8 reaches the page with its bad bytes replaced.
      {{{"url", url("/reason")}}, "", "\uFFFD\uFFFDOK", "ok"},
      {{{"url", url("/loop")}}, "plugin:http|fetch: too many redirects (more than 10)", nullptr, ""},
      {{{"url", url("/declared")}}, too_large, nullptr, ""},
      {{{"url", url("/huge")}}, too_large, nullptr, ""},
      // A time-out past what GLib's timer holds waits as long as it can instead of ending at once.
      {{{"url", url("/late")}, {"timeoutMs", std::int64_t{1} << 40}}, "", "OK", "late"},
      {{{"url", url("/late")}, {"timeoutMs", 50}}, "plugin:http|fetch: the request timed out after 50 ms", nullptr, ""},
  };
  for (const auto& c : cases) {
    const Answer answer = fetch(c.args);
    if (c.error.empty()) {
      ASSERT_TRUE(answer.resolved) << c.args << ": " << answer.error;
      EXPECT_EQ(answer.value["status"], 200) << c.args;
      EXPECT_EQ(answer.value["statusText"], c.status_text) << c.args;
      EXPECT_EQ(answer.value["body"], c.body) << c.args;
    } else {
      EXPECT_FALSE(answer.resolved) << c.args;
      EXPECT_EQ(answer.error, c.error) << c.args;
    }
  }
  // The first request plus ten followed redirects make 11; the eleventh redirect is refused
  // without another request.
  EXPECT_EQ(server.requests("/loop"), 11);
}

TEST_F(HttpFetch, SendsOnlyTheRequestThePageAskedFor) {
  // The method is given in lower case and expected as POST in the echoed request line.
  const Answer sent = fetch({{"url", url("/echo")}, {"method", "post"}, {"headers", {{"X-Refresh-Token", "r1"}, {"Content-Type", "application/json"}}}, {"body", "{}"}});
  ASSERT_TRUE(sent.resolved) << sent.error;
  const std::string head = sent.value["body"];
  EXPECT_EQ(head.rfind("POST /echo HTTP/1.1\r\n", 0), 0u) << head;
  EXPECT_NE(head.find("X-Refresh-Token: r1\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("Content-Type: application/json\r\n"), std::string::npos) << head;

  struct Case {
    Json args;
    std::string error;
  };
  const std::string bad = "invalid args `headers` for command `plugin:http|fetch`: ";
  const Case refused[] = {
      {{{"method", "GET /echo HTTP/1.1\r\nX: y\r\n\r\nGET"}},
       R"(invalid args `method` for command `plugin:http|fetch`: the method "GET /echo HTTP/1.1\r\nX: y\r\n\r\nGET" is not one of GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS)"},
      {{{"method", "TRACE"}},
       R"(invalid args `method` for command `plugin:http|fetch`: the method "TRACE" is not one of GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS)"},
      {{{"headers", {{"Content-Type", "text/plain\r\nX-Injected: 1"}}}}, bad + R"(the header "Content-Type" has a line break or NUL in its value)"},
      {{{"headers", {{"X-Token", "a\nb"}}}}, bad + R"(the header "X-Token" has a line break or NUL in its value)"},
      {{{"headers", {{"X-Token", std::string("a\0b", 3)}}}}, bad + R"(the header "X-Token" has a line break or NUL in its value)"},
      {{{"headers", {{"X-Token\r\nX-Injected", "1"}}}}, bad + R"(the header name "X-Token\r\nX-Injected" is not a valid name)"},
      {{{"headers", {{"Bad Name", "1"}}}}, bad + R"(the header name "Bad Name" is not a valid name)"},
      {{{"headers", {{"", "1"}}}}, bad + R"(the header name "" is not a valid name)"},
      {{{"headers", {{"Host", "elsewhere.example"}}}}, bad + R"(the header "Host" cannot be set)"},
      {{{"headers", {{"transfer-encoding", "chunked"}}}}, bad + R"(the header "transfer-encoding" cannot be set)"},
      {{{"headers", {{"Connection", "close"}}}}, bad + R"(the header "Connection" cannot be set)"},
      {{{"headers", {{"Content-Length", "0"}}}}, bad + R"(the header "Content-Length" cannot be set)"},
  };
  // The cases leave out the url, which is added here. They share one path, so a single count at
  // the end covers them all.
  for (const auto& c : refused) {
    Json args = c.args;
    args["url"] = url("/refused");
    const Answer answer = fetch(args);
    EXPECT_FALSE(answer.resolved) << c.args;
    EXPECT_EQ(answer.error, c.error) << c.args;
  }
  // Each fetch has had its answer by now, so zero shows that the refusals came before anything was
  // sent.
  EXPECT_EQ(server.requests("/refused"), 0);
}

TEST(HttpLimits, TimeOutsAreClampedToWhatTheTimerHolds) {
  struct Case {
    std::optional<std::int64_t> asked;
    std::optional<std::int64_t> used;
  };
  // No value, zero and negative values all mean no time-out. From 1 up to the limit a value stays
  // as it is; anything above becomes the limit, even the largest 64-bit number.
  const Case cases[] = {
      {std::nullopt, std::nullopt}, {0, std::nullopt}, {-5, std::nullopt}, {1, 1}, {60'000, 60'000},
      {kMaxTimeoutMs, kMaxTimeoutMs}, {kMaxTimeoutMs + 1, kMaxTimeoutMs}, {std::int64_t{1} << 40, kMaxTimeoutMs},
      {std::numeric_limits<std::int64_t>::max(), kMaxTimeoutMs},
  };
  for (const auto& c : cases) EXPECT_EQ(clamped_timeout_ms(c.asked), c.used) << c.asked.value_or(-1);
}
