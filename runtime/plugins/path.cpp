// The application's and the user's folders, and path joining.
#include <filesystem>

#include "runtime/app.h"
#include "runtime/text.h"

namespace paxolune {
namespace {

class PathPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "path"; }
  bool handle(PluginCall& c) override {
    if (c.command == "resolve_directory") {
      const std::string directory = c.call.string_arg("directory");
      auto folder = c.app.paths().directory(directory);
      if (!folder) {
        c.call.reply->reject("plugin:path|resolve_directory: unknown folder " + directory);
      } else if (!is_utf8(*folder)) {
        // The page could only get the name with its bad bytes replaced, which names no folder.
        c.call.reply->reject("plugin:path|resolve_directory: the " + directory + " folder " + lossy_utf8(*folder) +
                             " has a name that is not UTF-8, so it cannot be offered; choose a folder in the dialog");
      } else {
        c.call.reply->resolve(*folder);
      }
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
