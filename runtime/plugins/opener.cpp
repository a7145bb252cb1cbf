// Opens links in the user's default application, for the schemes the opener's scope admits.
#include "runtime/app.h"

namespace paxolune {
namespace {

class OpenerPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "opener"; }
  bool handle(PluginCall& c) override {
    if (c.command != "open_url") return false;
    const std::string url = c.call.string_arg("url");
    auto opened = c.app.open_external(url);
    if (opened) c.call.reply->resolve(nullptr);
    else c.call.reply->reject("plugin:opener|open_url: " + opened.error());
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin() { return std::make_unique<OpenerPlugin>(); }

}  // namespace paxolune
