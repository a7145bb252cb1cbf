// Ends or restarts the application.
#include "runtime/app.h"

namespace paxolune {
namespace {

// Lets the page end or restart the application through App, answering each command on its reply.
class ProcessPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "process"; }
  bool handle(PluginCall& c) override {
    if (c.command == "exit") {
      const auto code = c.call.optional_int_arg("code").value_or(0);
      // Answered before the exit is requested, so the reply does not wait on shutdown. A restart
      // can fail, so it is answered from its outcome.
      c.call.reply->resolve(nullptr);
      c.app.request_exit(static_cast<int>(code));
      return true;
    }
    if (c.command == "restart") {
      auto restarted = c.app.request_restart();
      if (restarted) c.call.reply->resolve(nullptr);
      else c.call.reply->reject("plugin:process|restart: " + restarted.error());
      return true;
    }
    return false;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_process_plugin() { return std::make_unique<ProcessPlugin>(); }

}  // namespace paxolune
