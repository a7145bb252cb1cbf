#include "runtime/channel.h"

#include "runtime/app.h"
#include "runtime/gobject.h"
#include "runtime/text.h"
#include "runtime/window.h"

extern "C" const char paxolune_page_script[];

namespace paxolune {
namespace {

struct ChannelState {
  App& app;
  MainWindow& window;
};

/** Answers through WebKit's reply object; the page sees a value or a rejected promise. */
class MessageResponder final : public Responder {
 public:
  MessageResponder(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(retain(js)) {}
  ~MessageResponder() override { webkit_script_message_reply_unref(reply_); }

  void resolve(const Json& value) override {
    GRef<JSCValue> js_value = adopt(jsc_value_new_from_json(js_.get(), value.dump().c_str()));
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
  std::string command = "(unnamed)";
  Json args = Json::object();
  try {
    const Json call = Json::parse(take_string(jsc_value_to_json(message, 0)));
    if (call.contains("command") && call["command"].is_string()) command = call["command"].get<std::string>();
    if (call.contains("args") && !call["args"].is_null()) args = call["args"];
  } catch (const std::exception&) {
  }
  auto responder = std::make_unique<MessageResponder>(reply, jsc_value_get_context(message));
  auto answer = std::make_shared<Reply>(command, std::move(responder));
  if (!state->window.shows_own_page()) {
    answer->reject(command + ": only the application's own pages may call the host");
    return TRUE;
  }
  if (command == "(unnamed)") {
    answer->reject("a call needs a command name");
    return TRUE;
  }
  if (!args.is_object()) {
    answer->reject("invalid args for command `" + command + "`: the arguments must be an object");
    return TRUE;
  }
  state->app.dispatch(Invocation{command, std::move(args), nullptr, std::move(answer)}, state->window.label());
  return TRUE;
}

void on_console(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  try {
    const Json line = Json::parse(take_string(jsc_value_to_json(webkit_javascript_result_get_js_value(result), 0)));
    log_line("[page:" + line.value("level", std::string("log")) + "] " + line.value("text", std::string()));
  } catch (const std::exception&) {
    log_line("[page] (a console line that could not be read)");
  }
}

}  // namespace

void install_channel(App& app, MainWindow& window, WebKitUserContentManager* content) {
  auto* state = new ChannelState{app, window};
  g_signal_connect_data(content, (std::string("script-message-with-reply-received::") + kChannelName).c_str(),
                        G_CALLBACK(on_call), state,
                        [](gpointer data, GClosure*) { delete static_cast<ChannelState*>(data); }, GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kChannelName, nullptr);

  if (app.options().forward_console) {
    g_signal_connect(content, (std::string("script-message-received::") + kConsoleChannelName).c_str(),
                     G_CALLBACK(on_console), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, kConsoleChannelName);
  }

  WebKitUserScript* script =
      webkit_user_script_new(paxolune_page_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace paxolune
