#include "runtime/channel.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

#include "runtime/app.h"
#include "runtime/gobject.h"
#include "runtime/text.h"
#include "runtime/window.h"

extern "C" const char paxolune_page_script[];

namespace paxolune {
namespace {

constexpr const char* kOwnPagesOnly = "only the application's own pages may call the host";

struct ChannelState {
  App& app;
  MainWindow& window;
  std::string frame_token;
};

/** Answers through WebKit's reply object; the page sees a value or a rejected promise. */
class MessageResponder final : public Responder {
 public:
  MessageResponder(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(retain(js)) {}
  ~MessageResponder() override { webkit_script_message_reply_unref(reply_); }

  void resolve(const std::string& json_text) override {
    GRef<JSCValue> js_value = adopt(jsc_value_new_from_json(js_.get(), json_text.c_str()));
    if (!js_value) {
      webkit_script_message_reply_return_error_message(reply_, "the host answer could not be handed to the page");
      return;
    }
    webkit_script_message_reply_return_value(reply_, js_value.get());
  }
  void reject(const std::string& text) override { webkit_script_message_reply_return_error_message(reply_, text.c_str()); }

 private:
  WebKitScriptMessageReply* reply_;
  GRef<JSCContext> js_;
};

gboolean on_call(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* state = static_cast<ChannelState*>(data);
  try {
    auto responder = std::make_unique<MessageResponder>(reply, jsc_value_get_context(message));
    if (!state->window.takes_calls()) {
      Reply("(unnamed)", std::move(responder)).reject(kOwnPagesOnly);
      return TRUE;
    }
    auto call = read_call(take_string(jsc_value_to_json(message, 0)), state->frame_token);
    if (!call) {
      Reply("(unnamed)", std::move(responder)).reject(call.error());
      return TRUE;
    }
    auto answer = std::make_shared<Reply>(call->command, std::move(responder));
    state->app.dispatch(Invocation{call->command, std::move(call->args), nullptr, answer}, state->window.label());
  } catch (const std::exception& error) {
    // Nothing may unwind into WebKit. A call that reached dispatch was answered there; this is
    // reached only before its reply existed.
    webkit_script_message_reply_return_error_message(reply, lossy_utf8(std::string("the host could not take the call: ") + error.what()).c_str());
  }
  return TRUE;
}

/** The run's token: 128 random bits as hex, unknown to any page until the page script holds it. */
std::string new_frame_token() {
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("no random bytes for the channel token");
    got += static_cast<std::size_t>(n);
  }
  std::string hex;
  for (unsigned char b : bytes) {
    hex += "0123456789abcdef"[b >> 4];
    hex += "0123456789abcdef"[b & 15];
  }
  return hex;
}

// Runs first in the top frame only: every message posted through the handler from then on
// carries the token, kept in this closure. A nested frame has its own, unwrapped handler.
std::string token_script(const std::string& token) {
  return "(function (token) {\n"
         "  var handlers = window.webkit && window.webkit.messageHandlers;\n"
         "  var host = handlers && handlers." + std::string(kChannelName) + ";\n"
         "  if (!host) return;\n"
         "  var post = host.postMessage;\n"
         "  Object.defineProperty(host, 'postMessage', {\n"
         "    value: function postMessage(call) { return post.call(host, { token: token, call: call }); },\n"
         "  });\n"
         "})('" + token + "');\n";
}

void on_console(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  try {
    const Json line = Json::parse(take_string(jsc_value_to_json(webkit_javascript_result_get_js_value(result), 0)));
    log_line("[page:" + line.value("level", std::string("log")) + "] " + line.value("text", std::string()));
  } catch (const std::exception&) {
    try {
      log_line("[page] (a console line that could not be read)");
    } catch (...) {
    }
  }
}

}  // namespace

Result<ChannelCall> read_call(std::string_view json_text, std::string_view frame_token) {
  if (json_text.size() > kMaxMessageBytes)
    return fail("a call of " + std::to_string(json_text.size()) + " bytes is over the channel's limit of " +
                std::to_string(kMaxMessageBytes) + " bytes");
  Json message;
  try {
    message = Json::parse(json_text);
  } catch (const std::exception&) {
    return fail(kOwnPagesOnly);
  }
  const bool from_top_frame = message.is_object() && message.contains("token") && message["token"].is_string() &&
                              !frame_token.empty() && message["token"].get<std::string>() == frame_token;
  const Json* call = from_top_frame && message.contains("call") ? &message["call"] : nullptr;
  std::string command;
  if (call && call->is_object() && call->contains("command") && (*call)["command"].is_string())
    command = (*call)["command"].get<std::string>();
  if (!from_top_frame) return fail(kOwnPagesOnly);
  if (command.empty()) return fail("a call needs a command name");
  Json args = call->contains("args") && !(*call)["args"].is_null() ? (*call)["args"] : Json::object();
  if (!args.is_object()) return fail("invalid args for command `" + command + "`: the arguments must be an object");
  return ChannelCall{std::move(command), std::move(args)};
}

void install_channel(App& app, MainWindow& window, WebKitUserContentManager* content) {
  auto* state = new ChannelState{app, window, new_frame_token()};
  g_signal_connect_data(content, (std::string("script-message-with-reply-received::") + kChannelName).c_str(),
                        G_CALLBACK(on_call), state,
                        [](gpointer data, GClosure*) { delete static_cast<ChannelState*>(data); }, GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kChannelName, nullptr);

  if (app.options().forward_console) {
    g_signal_connect(content, (std::string("script-message-received::") + kConsoleChannelName).c_str(),
                     G_CALLBACK(on_console), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, kConsoleChannelName);
  }

  WebKitUserScript* token = webkit_user_script_new(token_script(state->frame_token).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, token);
  webkit_user_script_unref(token);
  WebKitUserScript* script =
      webkit_user_script_new(paxolune_page_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace paxolune
