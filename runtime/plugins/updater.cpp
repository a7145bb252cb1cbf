// The updater takes its place in the plugin order and holds its configuration; its commands
// (check, download, install) are not served yet, so the page hears "unknown command" for them.
#include "runtime/app.h"

namespace paxolune {
namespace {

class UpdaterPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "updater"; }
  void setup(App& app) override {
    const Json& config = app.context().plugin_config;
    if (config.contains("updater")) config_ = config["updater"];
  }
  bool handle(PluginCall&) override { return false; }

 private:
  Json config_;
};

}  // namespace

std::unique_ptr<Plugin> make_updater_plugin() { return std::make_unique<UpdaterPlugin>(); }

}  // namespace paxolune
