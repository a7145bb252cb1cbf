// HTTP for the page through libsoup, asynchronously on the main loop. Every address, redirects
// included, passes the command's URL scope first; a refused address is never connected to.
//
// What the page may ask for is narrow: a method from a fixed list, headers whose names are HTTP
// tokens and whose values hold no line break or NUL (anything else could add lines to the request),
// none of the headers that belong to the connection rather than the request, and a reply body of
// at most kMaxResponseBytes, read piece by piece so a larger one is never held whole.
#include "runtime/plugins/http.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <array>

#include "runtime/app.h"
#include "runtime/gobject.h"
#include "runtime/text.h"

namespace paxolune {
namespace {

// Runs a fetch as a chain of asynchronous libsoup steps on the main loop. HttpPlugin::handle
// checks the arguments and the address and passes a Request to send; on_sent then either follows a
// redirect through send again or starts the reads, and on_read repeats until the body ends and
// finish answers the page. The Request carries all state of one fetch: a step releases it as a raw
// pointer to the pending operation, and the callback takes ownership back. A time-out only cancels
// the pending operation, whose callback then rejects the reply.
constexpr int kMaxRedirects = 10;
constexpr gsize kReadChunkBytes = 64 * 1024;
constexpr const char* kKey = "plugin:http|fetch";

// Upper case only, because checked_method raises the page's text to upper case before it searches
// here.
constexpr std::array<std::string_view, 7> kMethods = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};

// Host is the address being asked; the others describe the connection or the body's framing,
// which the client library owns.
constexpr std::array<std::string_view, 11> kReservedHeaders = {
    "host", "connection", "keep-alive", "proxy-connection", "proxy-authorization", "proxy-authenticate",
    "te", "trailer", "transfer-encoding", "upgrade", "content-length"};

// One fetch from handle to its answer. It stays at one heap address while ownership moves between
// callbacks, which the timer relies on because it keeps a plain pointer to it.
struct Request {
  App* app;
  ReplyPtr reply;
  // Kept for the whole fetch so that redirects are checked against the same scope as the first
  // address.
  int scope_id;
  std::string method;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;
  GRef<GCancellable> cancellable = adopt(g_cancellable_new());
  // Replaced on each redirect, so after the last hop it is the message whose status and headers
  // finish reports.
  GRef<SoupMessage> message;
  GRef<GInputStream> stream;
  std::string received;
  // Zero means that no timer is pending; send and the destructor both decide by it.
  guint timeout_source = 0;
  bool timed_out = false;
  std::optional<std::int64_t> timeout_ms;
  int redirects = 0;

  // A timer left running would call on_timeout with a pointer to a freed Request.
  ~Request() {
    if (timeout_source) g_source_remove(timeout_source);
  }
};

void send(SoupSession* session, std::unique_ptr<Request> request, const CheckedUrl& url);

// Other 3xx answers, such as 304, are not followed and reach the page as ordinary replies.
bool is_redirect(guint status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Takes an unsigned char so that bytes above 127 are not negative; they match neither test and are
// refused.
bool is_token_char(unsigned char c) {
  return g_ascii_isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Names are put in lower case so that repeats in different case meet under one key. Two headers
// "Vary: a" and "vary: b" become "vary" with the value "a, b".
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

// The time-out is looked at first, because it ends the operation by cancelling it and the GLib
// error would only speak of a cancellation. timed_out is set only when timeout_ms has a value, so
// the dereference holds.
std::string failure_text(const Request& request, const GErrorSlot& error) {
  if (request.timed_out) return std::string(kKey) + ": the request timed out after " + std::to_string(*request.timeout_ms) + " ms";
  return std::string(kKey) + ": error sending request: " + error.message();
}

std::string too_large_text() {
  return std::string(kKey) + ": the response body is larger than the limit of " +
         std::to_string(kMaxResponseBytes / (1024 * 1024)) + " MiB";
}

void finish(std::unique_ptr<Request> request) {
  SoupMessage* message = request->message.get();
  Json answer = Json::object();
  answer["status"] = soup_message_get_status(message);
  const char* reason = soup_message_get_reason_phrase(message);
  answer["statusText"] = reason ? reason : "";
  answer["headers"] = response_headers(message);
  // Decoded once over the whole body rather than per chunk, so a character whose bytes fall into
  // two chunks is not damaged.
  answer["body"] = lossy_utf8(request->received);
  request->reply->resolve(answer);
}

// Handles one finished read: null is a failure, an empty chunk is the end of the body, and
// anything else is appended before the next read is started.
void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Request> request(static_cast<Request*>(data));
  answer_or_reject(*request->reply, [&] {
    GErrorSlot error;
    GBytesPtr chunk(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, error.out()));
    if (!chunk) return request->reply->reject(failure_text(*request, error));
    const gsize size = g_bytes_get_size(chunk.get());
    if (size == 0) return finish(std::move(request));
    // Tested before the append, so received never exceeds the limit. A body of exactly 64 MiB
    // passes; one byte more is refused.
    if (request->received.size() + size > kMaxResponseBytes) {
      g_cancellable_cancel(request->cancellable.get());
      return request->reply->reject(too_large_text());
    }
    request->received.append(static_cast<const char*>(g_bytes_get_data(chunk.get(), nullptr)), size);
    // From here the pending read owns the Request and on_read takes it back. Without the release
    // it would be freed at the end of this callback while GIO still points to it.
    Request* raw = request.release();
    g_input_stream_read_bytes_async(raw->stream.get(), kReadChunkBytes, G_PRIORITY_DEFAULT, raw->cancellable.get(),
                                    on_read, raw);
  });
}

// Runs when the response headers are in and the body is still unread, so a redirect or an
// oversized reply can be dealt with without reading the body.
void on_sent(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Request> request(static_cast<Request*>(data));
  answer_or_reject(*request->reply, [&] {
    auto* session = SOUP_SESSION(source);
    GErrorSlot error;
    request->stream = adopt(soup_session_send_finish(session, result, error.out()));
    if (!request->stream) return request->reply->reject(failure_text(*request, error));
    SoupMessage* message = request->message.get();
    const guint status = soup_message_get_status(message);
    SoupMessageHeaders* headers = soup_message_get_response_headers(message);
    const char* location = soup_message_headers_get_one(headers, "Location");
    // A redirect status without a Location header is no redirect to follow; it goes to the page as
    // a normal reply.
    if (is_redirect(status) && location) {
      // Counts before comparing: the tenth redirect is still followed and the eleventh is
      // rejected.
      if (++request->redirects > kMaxRedirects)
        return request->reply->reject(std::string(kKey) + ": too many redirects (more than " +
                                      std::to_string(kMaxRedirects) + ")");
      // Location may be relative, so it is resolved against the address just asked: "/b" in the
      // reply for "/a/c" leads to "/b" on the same host. Text that cannot be parsed goes to the
      // scope check as it came.
      GUri* next = g_uri_parse_relative(soup_message_get_uri(message), location, G_URI_FLAGS_ENCODED, nullptr);
      const std::string target = next ? take_string(g_uri_to_string(next)) : std::string(location);
      if (next) g_uri_unref(next);
      auto checked = request->app->authority().check_url("http", request->scope_id, target);
      if (!checked) return request->reply->reject(std::string(kKey) + ": redirect refused: " + checked.error());
      // After a 303, or a 301 or 302 to a POST, the next request is a GET without a body.
      // Otherwise method and body are kept, so a PUT met with 301 stays a PUT, and a POST met with
      // 307 is sent again in full.
      if (status == 303 || ((status == 301 || status == 302) && request->method == "POST")) {
        request->method = "GET";
        request->body.reset();
      }
      // The redirect's own body is not wanted; the stream is given up before the next hop stores
      // its own.
      g_input_stream_close(request->stream.get(), nullptr, nullptr);
      request->stream.reset();
      return send(session, std::move(request), *checked);
    }
    // A declared length over the limit is refused before a byte of the body is read.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        soup_message_headers_get_content_length(headers) > static_cast<goffset>(kMaxResponseBytes)) {
      g_cancellable_cancel(request->cancellable.get());
      return request->reply->reject(too_large_text());
    }
    Request* raw = request.release();
    g_input_stream_read_bytes_async(raw->stream.get(), kReadChunkBytes, G_PRIORITY_DEFAULT, raw->cancellable.get(),
                                    on_read, raw);
  });
}

// Neither frees nor answers the Request, since the pending operation still owns it. The id is
// cleared because returning G_SOURCE_REMOVE destroys the source, and the destructor must not
// remove it a second time.
gboolean on_timeout(gpointer data) {
  auto* request = static_cast<Request*>(data);
  request->timed_out = true;
  request->timeout_source = 0;
  g_cancellable_cancel(request->cancellable.get());
  return G_SOURCE_REMOVE;
}

// Starts one hop, the first or a redirect. The CheckedUrl parameter means that a caller has to
// pass the scope check before it can get here.
void send(SoupSession* session, std::unique_ptr<Request> request, const CheckedUrl& url) {
  GRef<SoupMessage> message = adopt(soup_message_new(request->method.c_str(), url.str().c_str()));
  if (!message) return request->reply->reject(std::string(kKey) + ": cannot make a request for " + url.str());
  // Redirects are followed here, each one checked against the scope.
  soup_message_add_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);
  SoupMessageHeaders* headers = soup_message_get_request_headers(message.get());
  std::string content_type = "text/plain;charset=UTF-8";
  // Content-Type is held back because libsoup takes it together with the body; for a request
  // without a body it is not sent. Replacing the others means that of two names differing only in
  // case the later value wins.
  for (const auto& [name, value] : request->headers) {
    if (g_ascii_strcasecmp(name.c_str(), "content-type") == 0) content_type = value;
    else soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  if (request->body) {
    GBytesPtr body(g_bytes_new(request->body->data(), request->body->size()));
    soup_message_set_request_body_from_bytes(message.get(), content_type.c_str(), body.get());
  }
  request->message = std::move(message);
  // Armed on the first hop only: on a redirect timeout_source is already set, so one time-out
  // covers the whole chain instead of starting anew at each hop. The cast loses nothing, as
  // clamped_timeout_ms keeps the value within 32 bits.
  if (request->timeout_ms && !request->timeout_source)
    request->timeout_source = g_timeout_add(static_cast<guint>(*request->timeout_ms), on_timeout, request.get());
  Request* raw = request.release();
  soup_session_send_async(session, raw->message.get(), G_PRIORITY_DEFAULT, raw->cancellable.get(), on_sent, raw);
}

class HttpPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "http"; }
  void setup(App& app) override {
    const std::string agent = "paxolune/" + app.context().version.text;
    session_ = adopt(soup_session_new_with_options("user-agent", agent.c_str(), nullptr));
  }
  // Malformed arguments leave as an ArgumentError, while a refused address is answered through the
  // reply. Nothing is sent until both have passed; on an early return the unique_ptr frees the
  // Request.
  bool handle(PluginCall& c) override {
    if (c.command != "fetch") return false;
    Invocation& call = c.call;
    const std::string url = call.string_arg("url");
    auto request = std::make_unique<Request>();
    request->app = &c.app;
    request->reply = call.reply;
    request->scope_id = c.scope_id;
    auto method = checked_method(call.optional_string_arg("method").value_or("GET"));
    if (!method) throw ArgumentError("invalid args `method` for command `" + call.command + "`: " + method.error());
    request->method = *method;
    request->body = call.optional_string_arg("body");
    request->timeout_ms = clamped_timeout_ms(call.optional_int_arg("timeoutMs"));
    if (const Json* headers = call.optional_object_arg("headers")) {
      for (const auto& [name, value] : headers->items()) {
        if (!value.is_string())
          throw ArgumentError("invalid args `headers` for command `" + call.command + "`: header values must be strings");
        if (auto checked = check_header(name, value.get<std::string>()); !checked)
          throw ArgumentError("invalid args `headers` for command `" + call.command + "`: " + checked.error());
        request->headers.emplace_back(name, value.get<std::string>());
      }
    }
    auto checked = c.app.authority().check_url("http", c.scope_id, url);
    if (!checked) {
      call.reply->reject(std::string(kKey) + ": " + checked.error());
      return true;
    }
    if (!session_) {
      call.reply->reject(std::string(kKey) + ": the HTTP client is not set up");
      return true;
    }
    send(session_.get(), std::move(request), *checked);
    return true;
  }

 private:
  GRef<SoupSession> session_;
};

}  // namespace

// Returns the upper-case form, so "patch" is sent as "PATCH". The error quotes the method as the
// page wrote it.
Result<std::string> checked_method(std::string_view method) {
  const std::string upper = take_string(g_ascii_strup(std::string(method).c_str(), -1));
  if (std::find(kMethods.begin(), kMethods.end(), upper) != kMethods.end()) return upper;
  return fail("the method " + quote_text(method) + " is not one of GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
}

Status check_header(std::string_view name, std::string_view value) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return is_token_char(static_cast<unsigned char>(c)); }))
    return fail("the header name " + quote_text(name) + " is not a valid name");
  const std::string lower = to_lower_ascii(name);
  // The reserved names are stored in lower case, so the comparison needs the lowered name; "Host"
  // and "HOST" are both refused.
  if (std::find(kReservedHeaders.begin(), kReservedHeaders.end(), lower) != kReservedHeaders.end())
    return fail("the header " + quote_text(name) + " cannot be set");
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
  // end before it.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return fail("the header " + quote_text(name) + " has a line break or NUL in its value");
  return done();
}

// 0 and -5 give no time-out, 5000 stays 5000, and 5000000000 becomes 4294967295.
std::optional<std::int64_t> clamped_timeout_ms(std::optional<std::int64_t> requested) {
  if (!requested || *requested <= 0) return std::nullopt;
  return std::min<std::int64_t>(*requested, kMaxTimeoutMs);
}

std::unique_ptr<Plugin> make_http_plugin() { return std::make_unique<HttpPlugin>(); }

}  // namespace paxolune
