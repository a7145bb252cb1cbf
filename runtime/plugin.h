// A plugin answers the commands under its name ("plugin:<name>|<command>"), after the
// authority has admitted the call.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/invocation.h"

namespace paxolune {

class App;

struct PluginCall {
  App& app;
  std::string_view command;  // the part after "|"
  int scope_id;              // the command scope the grant names, 0 for none
  Invocation& call;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  /** Runs once when the application starts, before the window opens. */
  virtual void setup(App&) {}
  /** Answers the call; false when the plugin has no such command. */
  virtual bool handle(PluginCall& call) = 0;
};

std::unique_ptr<Plugin> make_app_plugin();
std::unique_ptr<Plugin> make_path_plugin();
std::unique_ptr<Plugin> make_webview_plugin();
std::unique_ptr<Plugin> make_opener_plugin();
std::unique_ptr<Plugin> make_fs_plugin();
std::unique_ptr<Plugin> make_process_plugin();
std::unique_ptr<Plugin> make_updater_plugin();
std::unique_ptr<Plugin> make_dialog_plugin();
std::unique_ptr<Plugin> make_http_plugin();
std::unique_ptr<Plugin> make_keychain_plugin();

}  // namespace paxolune
