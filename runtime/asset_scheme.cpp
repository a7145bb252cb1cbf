#include "runtime/asset_scheme.h"

#include <libsoup/soup.h>

#include <optional>
#include <vector>

#include "runtime/app.h"
#include "runtime/channel.h"
#include "runtime/gobject.h"
#include "runtime/text.h"
#include "runtime/window.h"

namespace paxolune {
namespace {

const char* reason_for(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    default: return "Error";
  }
}

GBytesPtr bytes_for_stream(std::vector<std::uint8_t> bytes) {
  auto* owned = new std::vector<std::uint8_t>(std::move(bytes));
  return GBytesPtr(g_bytes_new_with_free_func(owned->data(), owned->size(),
                                              [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, owned));
}

// Raw entries (the fonts) live in the executable's constant data: the answer reads them in place.
GBytesPtr bytes_for_stream(AssetBytes bytes) {
  if (!bytes.is_constant()) return bytes_for_stream(bytes.take_owned());
  const auto view = bytes.view();
  return GBytesPtr(g_bytes_new_static(view.data(), view.size()));
}

void finish(WebKitURISchemeRequest* request, int status, const std::string& content_type, GBytesPtr gbytes) {
  const gsize size = g_bytes_get_size(gbytes.get());
  GRef<GInputStream> stream = adopt(g_memory_input_stream_new_from_bytes(gbytes.get()));
  GRef<WebKitURISchemeResponse> response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), status, reason_for(status));
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  // fetch() sees only headers set explicitly, the content type included.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void finish_text(WebKitURISchemeRequest* request, int status, const std::string& text) {
  finish(request, status, "text/plain; charset=utf-8", bytes_for_stream(std::vector<std::uint8_t>(text.begin(), text.end())));
}

/** Answers a plugin call that came as a POST: JSON on success, the error text otherwise. */
class SchemeResponder final : public Responder {
 public:
  explicit SchemeResponder(WebKitURISchemeRequest* request) : request_(retain(request)) {}
  void resolve(const std::string& text) override {
    finish(request_.get(), 200, "application/json", bytes_for_stream(std::vector<std::uint8_t>(text.begin(), text.end())));
  }
  void reject(const std::string& text) override { finish_text(request_.get(), 400, text); }

 private:
  GRef<WebKitURISchemeRequest> request_;
};

/** The body, or nothing once it grows past kMaxBytesCallBytes (the rest is never read). */
std::optional<std::vector<std::uint8_t>> read_body(WebKitURISchemeRequest* request) {
  std::vector<std::uint8_t> body;
  GRef<GInputStream> stream = adopt(webkit_uri_scheme_request_get_http_body(request));
  if (!stream) return body;
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const gssize got = g_input_stream_read(stream.get(), chunk, sizeof chunk, nullptr, nullptr);
    if (got <= 0) break;
    if (body.size() + static_cast<std::size_t>(got) > kMaxBytesCallBytes) return std::nullopt;
    body.insert(body.end(), chunk, chunk + got);
  }
  return body;
}

/**
 * Why the request was not sent by our top frame's `postBytes`, or nothing when it was: only that closure holds the run's
 * token, and it always sends a fresh Uint8Array. Everything is decided from the headers, before the
 * body is touched: WebKit cannot hand the host some bodies a page may send (a Blob's crashes the
 * process when it is read), so a body is read only when it comes from our own sender. A form or a
 * fetch sent without asking first cannot carry application/octet-stream, and every other frame or
 * origin lacks the token and names itself in the Origin header.
 */
std::optional<std::string> why_not_own_sender(WebKitURISchemeRequest* request, const MainWindow& window) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  if (!headers) return "the request has no headers";
  const char* type = soup_message_headers_get_one(headers, "Content-Type");
  if (!type || g_ascii_strcasecmp(type, "application/octet-stream") != 0) return "the bytes are not application/octet-stream";
  // Our own page's requests to its own origin carry no Origin header; any other origin, an opaque
  // one (a sandboxed frame) included, names itself and is refused.
  const char* origin = soup_message_headers_get_one(headers, "Origin");
  if (origin && std::string_view(origin) != kOwnOrigin) return "the request comes from another origin";
  const char* token = soup_message_headers_get_one(headers, kBytesTokenHeader);
  if (!token || !same_token(token, window.channel_token())) return "the request does not come from the page's own sender";
  return std::nullopt;
}

void take_bytes_call(App& app, WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (!method || std::string_view(method) != "POST") return finish_text(request, 405, "plugin calls with bytes must be POSTed");
  MainWindow* window = app.main_window();
  if (!window || webkit_uri_scheme_request_get_web_view(request) != window->web_view() || !window->takes_calls())
    return finish_text(request, 403, "only the application's own pages may call the host");
  if (auto why = why_not_own_sender(request, *window))
    return finish_text(request, 403, "only the application's own pages may call the host (" + *why + ")");

  GErrorSlot error;
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED_QUERY, error.out());
  if (!uri) return finish_text(request, 400, "malformed call address");
  std::string command, args_text = "{}";
  if (const char* query = g_uri_get_query(uri)) {
    GHashTable* params = g_uri_parse_params(query, -1, "&", G_URI_PARAMS_WWW_FORM, nullptr);
    if (params) {
      if (auto* c = static_cast<const char*>(g_hash_table_lookup(params, "command"))) command = c;
      if (auto* a = static_cast<const char*>(g_hash_table_lookup(params, "args"))) args_text = a;
      g_hash_table_unref(params);
    }
  }
  g_uri_unref(uri);
  if (command.empty()) return finish_text(request, 400, "a call needs a command name");
  Json args;
  try {
    args = Json::parse(args_text);
  } catch (const std::exception&) {
    return finish_text(request, 400, "invalid args for command `" + command + "`: not JSON");
  }
  if (!args.is_object()) return finish_text(request, 400, "invalid args for command `" + command + "`: the arguments must be an object");

  auto bytes = read_body(request);
  if (!bytes)
    return finish_text(request, 413, command + ": the bytes are over the limit of " +
                                         std::to_string(kMaxBytesCallBytes / (1024 * 1024)) + " MiB");
  auto body = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  auto reply = std::make_shared<Reply>(command, std::make_unique<SchemeResponder>(request));
  app.dispatch(Invocation{command, std::move(args), std::move(body), std::move(reply)}, window->label());
}

void serve(App& app, WebKitURISchemeRequest* request) {
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  if (!is_own_uri(uri)) return finish_text(request, 404, "not found");
  const std::string path = webkit_uri_scheme_request_get_path(request);
  if (path == kBytesCallPath) return take_bytes_call(app, request);
  ServedAsset asset = serve_asset(app.context().assets, path);
  if (asset.status != 200) return finish_text(request, asset.status, "not found: " + asset.path);
  finish(request, 200, asset.content_type, bytes_for_stream(std::move(asset.bytes)));
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  // Nothing may unwind into WebKit. A call that failed after its reply existed was answered by
  // that reply; any earlier failure is answered here.
  try {
    serve(*static_cast<App*>(data), request);
  } catch (const std::exception& error) {
    try {
      finish_text(request, 500, lossy_utf8(std::string("the host could not answer: ") + error.what()));
    } catch (...) {
    }
  }
}

}  // namespace

void register_asset_scheme(App& app, WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kSchemeName, on_request, &app, nullptr);
}

}  // namespace paxolune
