// The application's and the user's folders, and path joining.
#include <filesystem>

#include "runtime/app.h"

namespace paxolune {
namespace {

class PathPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "path"; }
  bool handle(PluginCall& c) override {
    if (c.command == "resolve_directory") {
      const std::string directory = c.call.string_arg("directory");
      if (auto folder = c.app.paths().directory(directory)) c.call.reply->resolve(*folder);
      else c.call.reply->reject("plugin:path|resolve_directory: unknown folder " + directory);
      return true;
    }
    if (c.command == "join") {
      std::filesystem::path joined;
      for (const auto& part : c.call.string_list_arg("paths")) joined /= part;
      c.call.reply->resolve(joined.string());
      return true;
    }
    return false;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_path_plugin() { return std::make_unique<PathPlugin>(); }

}  // namespace paxolune
