// The application: the builder with its plugins in order, the setup hook, the command dispatcher,
// and the run that hands the main thread to GTK.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/invocation.h"
#include "runtime/plugin.h"
#include "runtime/result.h"

namespace paxolune {

class MainWindow;
class App;

/** The application's own commands: answers the call and returns true, or false when the name is not its own. */
using CommandHandler = std::function<bool(App&, Invocation&)>;
using SetupHook = std::function<Status(App&)>;

/** Switches that tests and development turn on from the environment or the command line. */
struct RunOptions {
  bool automation = false;       // let WebKit's WebDriver drive the window
  bool forward_console = false;  // copy the page's console and uncaught errors to standard output
  static RunOptions from(int argc, char** argv);
};

class App {
 public:
  App(std::unique_ptr<AppContext> context, std::vector<std::unique_ptr<Plugin>> plugins, SetupHook setup,
      CommandHandler handler, RunOptions options);
  ~App();

  const AppContext& context() const { return *context_; }
  Authority& authority() { return context_->authority; }
  const AppPaths& paths() const { return context_->paths; }
  const RunOptions& options() const { return options_; }
  GtkApplication* gtk() const { return gtk_; }
  MainWindow* main_window() const { return window_.get(); }
  /** The window's GTK handle for dialogs (may be null before the window exists). */
  GtkWindow* parent_window() const;

  /** Routes one call: the application's commands first, then granted plugin commands. */
  void dispatch(Invocation call, std::string_view window_label);

  /** Opens a link in the default application when the opener's scope admits it. */
  Status open_external(std::string_view url);

  /** Ends the event loop; run() then returns this exit code. */
  void request_exit(int code);
  /** Starts a fresh copy of the executable, then ends this one. */
  Status request_restart();
  /**
   * Where this process's executable was when it started. Read once: after an update has replaced
   * the file, /proc/self/exe names the old, deleted file, while this path holds the new one.
   */
  const std::string& executable_path() const { return executable_path_; }

  /** Runs the application until its event loop ends; answers the process exit code. */
  Result<int> run();

 private:
  static void on_startup(GtkApplication*, gpointer self);
  static void on_activate(GtkApplication*, gpointer self);
  void fail_start(Failure failure);

  std::unique_ptr<AppContext> context_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupHook setup_;
  CommandHandler handler_;
  RunOptions options_;
  GtkApplication* gtk_ = nullptr;
  std::unique_ptr<MainWindow> window_;
  std::optional<Failure> setup_failure_;
  int exit_code_ = 0;
  std::string executable_path_;
};

class AppBuilder {
 public:
  /** Starts with the built-in parts every application has: app, path and webview. */
  AppBuilder();
  AppBuilder& plugin(std::unique_ptr<Plugin> plugin);
  AppBuilder& setup(SetupHook hook);
  AppBuilder& invoke_handler(CommandHandler handler);
  /** Plugin names in registration order. */
  std::vector<std::string> plugin_names() const;

  /** Runs the application with its context; answers the exit code, or why running failed. */
  Result<int> run(std::unique_ptr<AppContext> context, RunOptions options);

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupHook setup_;
  CommandHandler handler_;
};

}  // namespace paxolune
