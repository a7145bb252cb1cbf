// HTTP for the page through libsoup, asynchronously on the main loop. Every address, redirects
// included, passes the command's URL scope first; a refused address is never connected to.
#include <libsoup/soup.h>

#include "runtime/app.h"
#include "runtime/gobject.h"

namespace paxolune {
namespace {

constexpr int kMaxRedirects = 10;

struct Request {
  App* app;
  ReplyPtr reply;
  int scope_id;
  std::string method;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;
  GRef<GCancellable> cancellable = adopt(g_cancellable_new());
  GRef<SoupMessage> message;
  guint timeout_source = 0;
  bool timed_out = false;
  std::optional<std::int64_t> timeout_ms;
  int redirects = 0;
};

void send(SoupSession* session, std::unique_ptr<Request> request, const CheckedUrl& url);

bool is_redirect(guint status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

Json response_headers(SoupMessage* message) {
  Json headers = Json::object();
  SoupMessageHeadersIter iter;
  const char* name;
  const char* value;
  soup_message_headers_iter_init(&iter, soup_message_get_response_headers(message));
  while (soup_message_headers_iter_next(&iter, &name, &value)) {
    const std::string key = take_string(g_ascii_strdown(name, -1));
    if (headers.contains(key)) headers[key] = headers[key].get<std::string>() + ", " + value;
    else headers[key] = value;
  }
  return headers;
}

void on_sent(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Request> request(static_cast<Request*>(data));
  if (request->timeout_source) g_source_remove(request->timeout_source);
  request->timeout_source = 0;
  auto* session = SOUP_SESSION(source);
  GErrorSlot error;
  GBytesPtr bytes(soup_session_send_and_read_finish(session, result, error.out()));
  const std::string key = "plugin:http|fetch";
  if (!bytes) {
    if (request->timed_out)
      request->reply->reject(key + ": the request timed out after " + std::to_string(*request->timeout_ms) + " ms");
    else
      request->reply->reject(key + ": error sending request: " + error.message());
    return;
  }
  SoupMessage* message = request->message.get();
  const guint status = soup_message_get_status(message);
  if (is_redirect(status)) {
    const char* location = soup_message_headers_get_one(soup_message_get_response_headers(message), "Location");
    if (location && ++request->redirects <= kMaxRedirects) {
      GUri* next = g_uri_parse_relative(soup_message_get_uri(message), location, G_URI_FLAGS_ENCODED, nullptr);
      const std::string target = next ? take_string(g_uri_to_string(next)) : std::string(location);
      if (next) g_uri_unref(next);
      auto checked = request->app->authority().check_url("http", request->scope_id, target);
      if (!checked) {
        request->reply->reject(key + ": redirect refused: " + checked.error());
        return;
      }
      if (status == 303 || ((status == 301 || status == 302) && request->method == "POST")) {
        request->method = "GET";
        request->body.reset();
      }
      send(session, std::move(request), *checked);
      return;
    }
  }
  gsize size = 0;
  const auto* data_bytes = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  Json answer = Json::object();
  answer["status"] = status;
  answer["statusText"] = soup_message_get_reason_phrase(message) ? soup_message_get_reason_phrase(message) : "";
  answer["headers"] = response_headers(message);
  char* text = g_utf8_make_valid(data_bytes ? data_bytes : "", static_cast<gssize>(size));
  answer["body"] = std::string(text);
  g_free(text);
  request->reply->resolve(answer);
}

void send(SoupSession* session, std::unique_ptr<Request> request, const CheckedUrl& url) {
  GRef<SoupMessage> message = adopt(soup_message_new(request->method.c_str(), url.str().c_str()));
  if (!message) {
    request->reply->reject("plugin:http|fetch: cannot make a request for " + url.str());
    return;
  }
  // Redirects are followed here, each one checked against the scope.
  soup_message_add_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);
  SoupMessageHeaders* headers = soup_message_get_request_headers(message.get());
  std::string content_type = "text/plain;charset=UTF-8";
  for (const auto& [name, value] : request->headers) {
    if (g_ascii_strcasecmp(name.c_str(), "content-type") == 0) content_type = value;
    else soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  if (request->body) {
    GBytesPtr body(g_bytes_new(request->body->data(), request->body->size()));
    soup_message_set_request_body_from_bytes(message.get(), content_type.c_str(), body.get());
  }
  request->message = std::move(message);
  if (request->timeout_ms && !request->timeout_source) {
    request->timeout_source = g_timeout_add(static_cast<guint>(*request->timeout_ms), +[](gpointer data) {
      auto* r = static_cast<Request*>(data);
      r->timed_out = true;
      r->timeout_source = 0;
      g_cancellable_cancel(r->cancellable.get());
      return G_SOURCE_REMOVE;
    }, request.get());
  }
  Request* raw = request.release();
  soup_session_send_and_read_async(session, raw->message.get(), G_PRIORITY_DEFAULT, raw->cancellable.get(), on_sent, raw);
}

class HttpPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "http"; }
  void setup(App& app) override {
    const std::string agent = "paxolune/" + app.context().version.text;
    session_ = adopt(soup_session_new_with_options("user-agent", agent.c_str(), nullptr));
  }
  bool handle(PluginCall& c) override {
    if (c.command != "fetch") return false;
    Invocation& call = c.call;
    const std::string url = call.string_arg("url");
    auto request = std::make_unique<Request>();
    request->app = &c.app;
    request->reply = call.reply;
    request->scope_id = c.scope_id;
    request->method = call.optional_string_arg("method").value_or("GET");
    request->body = call.optional_string_arg("body");
    request->timeout_ms = call.optional_int_arg("timeoutMs");
    if (request->timeout_ms && *request->timeout_ms <= 0) request->timeout_ms.reset();
    if (const Json* headers = call.optional_object_arg("headers")) {
      for (const auto& [name, value] : headers->items()) {
        if (!value.is_string())
          throw ArgumentError("invalid args `headers` for command `" + call.command + "`: header values must be strings");
        request->headers.emplace_back(name, value.get<std::string>());
      }
    }
    auto checked = c.app.authority().check_url("http", c.scope_id, url);
    if (!checked) {
      call.reply->reject("plugin:http|fetch: " + checked.error());
      return true;
    }
    send(session_.get(), std::move(request), *checked);
    return true;
  }

 private:
  GRef<SoupSession> session_;
};

}  // namespace

std::unique_ptr<Plugin> make_http_plugin() { return std::make_unique<HttpPlugin>(); }

}  // namespace paxolune
