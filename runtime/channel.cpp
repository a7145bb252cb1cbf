/*
 * Carries calls from the page to the application and their answers back. install_channel makes a
 * random token, connects the handler and injects a script that adds the token to each message the
 * top frame posts. on_call receives such a message, has read_call verify and unpack it, and
 * dispatches it with a reply object that settles the page's promise. The same token goes out as a
 * header with bytes posted to the scheme, and same_token compares two tokens.
 */
#include "runtime/channel.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

#include "runtime/app.h"
#include "runtime/asset_scheme.h"
#include "runtime/gobject.h"
#include "runtime/text.h"
#include "runtime/window.h"

extern "C" const char paxolune_page_script[];

namespace paxolune {
namespace {

constexpr const char* kOwnPagesOnly = "only the application's own pages may call the host";

// What on_call needs for each message. The app and the window are held by reference, so both must
// outlive the signal connection that owns this state.
struct ChannelState {
  App& app;
  MainWindow& window;
  std::string frame_token;
};

/** Answers through WebKit's reply object; the page sees a value or a rejected promise. */
class MessageResponder final : public Responder {
 public:
  // Takes its own references on the reply and the script context, so the answer can be given after
  // on_call has returned.
  MessageResponder(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(retain(js)) {}
  ~MessageResponder() override { webkit_script_message_reply_unref(reply_); }

  void resolve(const std::string& json_text) override {
    GRef<JSCValue> js_value = adopt(jsc_value_new_from_json(js_.get(), json_text.c_str()));
    // Without this branch an answer that yields no script value would leave the page's promise
    // unsettled.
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

// Returning TRUE tells WebKit that the reply is taken care of here, even if the answer comes
// later. Refusals use a placeholder name because no command name has been accepted at that point.
gboolean on_call(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* state = static_cast<ChannelState*>(data);
  try {
    auto responder = std::make_unique<MessageResponder>(reply, jsc_value_get_context(message));
    // Asked before the message is turned into text, so a window that takes no calls costs no
    // conversion or parsing.
    if (!state->window.takes_calls()) {
      Reply("(unnamed)", std::move(responder)).reject(kOwnPagesOnly);
      return TRUE;
    }
    auto call = read_call(take_string(jsc_value_to_json(message, 0)), state->frame_token);
    if (!call) {
      Reply("(unnamed)", std::move(responder)).reject(call.error());
      return TRUE;
    }
    // Shared between this function and the invocation, so the reply lives as long as whichever
    // holder lets go last.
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
    // getrandom may deliver fewer bytes than asked for or be interrupted, so the loop goes on
    // until all 16 are there. Any other failure throws, and no channel is installed without a
    // token.
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("no random bytes for the channel token");
    got += static_cast<std::size_t>(n);
  }
  std::string hex;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xa7 becomes "a7", and 16 bytes become 32 characters. Hex digits
    // also need no escaping inside the quoted script literal.
    hex += "0123456789abcdef"[b >> 4];
    hex += "0123456789abcdef"[b & 15];
  }
  return hex;
}

// Runs first in the top frame only, before any page script: every message posted through the
// handler from then on carries the token, kept in this closure, and bytes go to the scheme only
// through `postBytes`, which sends them as a fresh Uint8Array with the token in a header. The
// builtins it uses are taken now, so page script that replaces Function.prototype.call, fetch or
// a typed array's getters later cannot see the token or change what is sent. A nested frame has
// its own, unwrapped handler.
std::string token_script(const std::string& token) {
  // The properties are defined without flags, which leaves a newly added one read-only and not
  // configurable, so page script cannot swap it out. The header and init objects have no
  // prototype, so nothing planted on Object.prototype leaks into the request. The kind getter
  // gives undefined for anything but a typed array, so a plain object or a Float32Array gets a
  // rejected promise rather than a thrown error.
  return R"JS((function (token) {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var host = handlers && handlers.)JS" + std::string(kChannelName) + R"JS(;
  if (!host) return;
  var apply = Reflect.apply;
  var defineProperty = Object.defineProperty;
  var nullObject = Object.create.bind(Object, null);
  var post = host.postMessage;
  var send = window.fetch;
  var Bytes = Uint8Array;
  var typedArray = Object.getPrototypeOf(Bytes.prototype);
  var lengthOf = Object.getOwnPropertyDescriptor(typedArray, 'byteLength').get;
  var kindOf = Object.getOwnPropertyDescriptor(typedArray, Symbol.toStringTag).get;
  var copyInto = typedArray.set;
  var refuse = Promise.reject.bind(Promise);
  var Refusal = TypeError;
  defineProperty(host, 'postMessage', {
    value: function postMessage(call) { return apply(post, host, [{ token: token, call: call }]); },
  });
  defineProperty(host, 'postBytes', {
    value: function postBytes(query, bytes) {
      var copy;
      try {
        if (typeof query !== 'string' || apply(kindOf, bytes, []) !== 'Uint8Array') throw new Refusal('bytes must be a Uint8Array');
        copy = new Bytes(apply(lengthOf, bytes, []));
        apply(copyInto, copy, [bytes]);
      } catch (error) {
        return refuse(new Refusal('postBytes takes a query text and a Uint8Array'));
      }
      var headers = nullObject();
      headers['Content-Type'] = 'application/octet-stream';
      headers[')JS" + std::string(kBytesTokenHeader) + R"JS('] = token;
      var init = nullObject();
      init.method = 'POST';
      init.headers = headers;
      init.body = copy;
      return apply(send, window, [')JS" + std::string(kBytesCallUrl) + R"JS(?' + query, init]);
    },
  });
})(')JS" + token + "');\n";
}

// A missing level counts as "log": {"text":"hi"} is written as "[page:log] hi".
void on_console(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  try {
    const Json line = Json::parse(take_string(jsc_value_to_json(webkit_javascript_result_get_js_value(result), 0)));
    log_line("[page:" + line.value("level", std::string("log")) + "] " + line.value("text", std::string()));
  } catch (const std::exception&) {
    // Writing the fallback line can throw as well, and no exception may cross into WebKit's C
    // code.
    try {
      log_line("[page] (a console line that could not be read)");
    } catch (...) {
    }
  }
}

}  // namespace

// Checks run in a fixed order: size, JSON, token, command name, arguments. Text that is not JSON
// gets the same refusal as a wrong token, and details about the call are reported only once the
// token has matched.
Result<ChannelCall> read_call(std::string_view json_text, std::string_view frame_token) {
  // The limit itself is still accepted: 4194304 bytes pass, 4194305 do not.
  if (json_text.size() > kMaxMessageBytes)
    return fail("a call of " + std::to_string(json_text.size()) + " bytes is over the channel's limit of " +
                std::to_string(kMaxMessageBytes) + " bytes");
  Json message;
  try {
    message = Json::parse(json_text);
  } catch (const std::exception&) {
    return fail(kOwnPagesOnly);
  }
  // An empty run token matches nothing, not even a message whose token is empty too.
  const bool from_top_frame = message.is_object() && message.contains("token") && message["token"].is_string() &&
                              !frame_token.empty() && message["token"].get<std::string>() == frame_token;
  // Stays null unless the token matched and a call is present. A command name can only be read
  // through it, so once the name is known to be non-empty the pointer may be dereferenced.
  const Json* call = from_top_frame && message.contains("call") ? &message["call"] : nullptr;
  std::string command;
  if (call && call->is_object() && call->contains("command") && (*call)["command"].is_string())
    command = (*call)["command"].get<std::string>();
  if (!from_top_frame) return fail(kOwnPagesOnly);
  if (command.empty()) return fail("a call needs a command name");
  // Absent or null arguments become an empty object, so commands can count on an object; an array
  // or a bare string is refused.
  Json args = call->contains("args") && !(*call)["args"].is_null() ? (*call)["args"] : Json::object();
  if (!args.is_object()) return fail("invalid args for command `" + command + "`: the arguments must be an object");
  return ChannelCall{std::move(command), std::move(args)};
}

std::string install_channel(App& app, MainWindow& window, WebKitUserContentManager* content) {
  // Owned by the signal connection from here on: the destroy callback below deletes it when the
  // handler is disconnected or the content manager goes away.
  auto* state = new ChannelState{app, window, new_frame_token()};
  const std::string frame_token = state->frame_token;
  g_signal_connect_data(content, (std::string("script-message-with-reply-received::") + kChannelName).c_str(),
                        G_CALLBACK(on_call), state,
                        [](gpointer data, GClosure*) { delete static_cast<ChannelState*>(data); }, GConnectFlags(0));
  // Registered after the signal is connected, so no message can arrive while nobody listens.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kChannelName, nullptr);

  if (app.options().forward_console) {
    g_signal_connect(content, (std::string("script-message-received::") + kConsoleChannelName).c_str(),
                     G_CALLBACK(on_console), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, kConsoleChannelName);
  }

  WebKitUserScript* token = webkit_user_script_new(token_script(state->frame_token).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  // Must be added before the page script. Both run at document start in the order added, and the
  // page script has to find postMessage already wrapped.
  webkit_user_content_manager_add_script(content, token);
  webkit_user_script_unref(token);
  WebKitUserScript* script =
      webkit_user_script_new(paxolune_page_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  return frame_token;
}

// Differences are gathered over the full length instead of stopping at the first. For "ab12"
// against "ab13" the last pair leaves 1, so the answer is false. An empty run token or a different
// length is refused at once.
bool same_token(std::string_view given, std::string_view token) {
  if (token.empty() || given.size() != token.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); i++) difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  return difference == 0;
}

}  // namespace paxolune
