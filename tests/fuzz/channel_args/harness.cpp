// The channel's reading of a call on any message text: the message is parsed as the channel
// parses it (an object with "command" and "args"), then every argument reader that commands use
// runs on each key the call holds and on the keys the commands ask for. Properties: no crash;
// nothing but an argument error leaves a reader; a text argument comes back as it was sent; every
// answer the page would get, value or error text, can be written out as JSON.
#include <string>
#include <vector>

#include "runtime/invocation.h"
#include "tests/fuzz/fuzz_check.h"

using namespace paxolune;

namespace {

class Discard final : public Responder {
 public:
  // The reply writes the answer out for the page; what arrives here must read back as JSON.
  void resolve(const std::string& json_text) override { (void)Json::parse(json_text); }
  void reject(const std::string& text) override { (void)Json(text).dump(); }
};

template <class Read>
void read_argument(Invocation& call, Read read) {
  try {
    read();
  } catch (const ArgumentError& error) {
    // The page gets this text as the rejection.
    Json(std::string(error.what())).dump();
    std::string shown;
    for (const char c : call.command) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    FUZZ_CHECK(std::string_view(error.what()).find("for command `" + shown + "`") != std::string_view::npos,
               "an argument error names the whole command");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Json message;
  try {
    message = Json::parse(fuzz_text(data, size));
  } catch (const Json::exception&) {
    return 0;  // the channel answers "a call needs a command name"
  }
  std::string command = "(unnamed)";
  Json args = Json::object();
  if (message.is_object()) {
    if (message.contains("command") && message["command"].is_string()) command = message["command"].get<std::string>();
    if (message.contains("args") && !message["args"].is_null()) args = message["args"];
  }
  if (!args.is_object()) return 0;  // refused before any command runs

  Invocation call{command, args, nullptr, std::make_shared<Reply>(command, std::make_unique<Discard>())};
  std::vector<std::string> keys{"path", "printer", "recursive", "url", "method", "headers", "timeoutMs", "rid",
                                "options", "filters", "title", "name", "defaultPath", "directory", "multiple"};
  for (auto it = args.begin(); it != args.end(); ++it) keys.push_back(it.key());
  for (const auto& key : keys) {
    read_argument(call, [&] {
      const std::string text = call.string_arg(key);
      FUZZ_CHECK(text == args[key].get<std::string>(), "a text argument arrives unchanged");
    });
    read_argument(call, [&] { (void)call.optional_string_arg(key); });
    read_argument(call, [&] { (void)call.optional_bool_arg(key); });
    read_argument(call, [&] {
      const auto number = call.optional_int_arg(key);
      // An integer comes back with exactly the value that was sent, or not at all.
      if (number && args[key].is_number_integer())
        FUZZ_CHECK(Json(*number) == args[key], "an integer argument arrives unchanged");
      if (number && args[key].is_number_float())
        FUZZ_CHECK(static_cast<double>(*number) == args[key].get<double>(), "a whole float arrives unchanged");
    });
    read_argument(call, [&] { (void)call.string_list_arg(key); });
    read_argument(call, [&] {
      if (const Json* object = call.optional_object_arg(key)) FUZZ_CHECK(object->is_object(), "an object argument is an object");
    });
  }
  call.reply->resolve(args);
  return 0;
}
