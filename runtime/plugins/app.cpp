// The application's identity for the page: the one configured version, the name, the identifier.
#include "runtime/app.h"

namespace paxolune {
namespace {

class AppPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "app"; }
  bool handle(PluginCall& c) override {
    const AppContext& context = c.app.context();
    if (c.command == "version") c.call.reply->resolve(context.version.text);
    else if (c.command == "name") c.call.reply->resolve(context.product_name);
    else if (c.command == "identifier") c.call.reply->resolve(context.identifier);
    else return false;
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_app_plugin() { return std::make_unique<AppPlugin>(); }

}  // namespace paxolune
