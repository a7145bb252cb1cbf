/*
 * Turns the parts collected by a builder into one running GTK application and routes the page's
 * calls to them. AppBuilder::run() moves its parts into an App on its own stack, and App::run()
 * then blocks in the GTK main loop until something quits it. The startup signal sets up the
 * plugins and then the setup hook, and activate opens the window after that. A failure in either
 * callback is kept in setup_failure_ and quits the loop, so run() can return it afterwards.
 */
#include "runtime/app.h"

#include <cstdlib>
#include <cstring>

#include "runtime/gobject.h"
#include "runtime/text.h"
#include "runtime/window.h"

namespace paxolune {

// The environment is read first and the arguments can only switch more on. Only the exact value
// "1" counts, so PAXOLUNE_CONSOLE=true leaves the console off.
RunOptions RunOptions::from(int argc, char** argv) {
  RunOptions options;
  auto env_on = [](const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
  };
  options.automation = env_on("PAXOLUNE_AUTOMATION");
  options.forward_console = env_on("PAXOLUNE_CONSOLE");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
    if (std::strcmp(argv[i], "--console") == 0) options.forward_console = true;
  }
  return options;
}

App::App(std::unique_ptr<AppContext> context, std::vector<std::unique_ptr<Plugin>> plugins, SetupHook setup,
         CommandHandler handler, RunOptions options)
    : context_(std::move(context)),
      plugins_(std::move(plugins)),
      setup_(std::move(setup)),
      handler_(std::move(handler)),
      options_(options),
      executable_path_(take_string(g_file_read_link("/proc/self/exe", nullptr))) {}

// Defined here because deleting window_ needs the complete MainWindow type, which the header only
// declares.
App::~App() = default;

GtkWindow* App::parent_window() const { return window_ ? window_->gtk_window() : nullptr; }

void App::dispatch(Invocation call, std::string_view window_label) {
  // Handlers receive the call by mutable reference, so the reply is copied out first and the catch
  // blocks can still answer.
  const ReplyPtr reply = call.reply;
  try {
    // A handler that returns true has taken over the answer; false lets the plugin lookup go on.
    if (handler_ && handler_(*this, call)) return;
    const std::string_view key = call.command;
    const std::size_t bar = key.find('|');
    if (key.rfind("plugin:", 0) != 0 || bar == std::string_view::npos) {
      reply->reject("unknown command " + call.command);
      return;
    }
    const auto scope = authority().grant(key, window_label);
    if (!scope) {
      reply->reject(call.command + " not allowed by the access-control list of window `" + std::string(window_label) + "`");
      return;
    }
    // For "plugin:demo|open" the bar is at 11, so the name is the 4 characters from 7, "demo", and
    // the command is "open". The prefix holds no bar, so the subtraction cannot go below zero.
    const std::string_view plugin_name = key.substr(7, bar - 7);
    for (auto& plugin : plugins_) {
      if (plugin->name() != plugin_name) continue;
      PluginCall plugin_call{*this, key.substr(bar + 1), *scope, call};
      if (plugin->handle(plugin_call)) return;
      // Only the first plugin with a matching name is asked; if it declines, the call is rejected
      // as unknown.
      break;
    }
    reply->reject("unknown command " + call.command);
  } catch (const ArgumentError& error) {
    reply->reject(error.what());
  } catch (const std::exception& error) {
    reply->reject(call.command + ": " + error.what());
  } catch (...) {
    reply->reject(call.command + ": an unexpected failure in the host");
  }
}

Status App::open_external(std::string_view url) {
  // The launch below uses the address check_url() returned, not the caller's text.
  auto checked = authority().check_url("opener", 0, url);
  if (!checked) return checked.failure();
  GErrorSlot error;
  if (!g_app_info_launch_default_for_uri(checked->str().c_str(), nullptr, error.out()))
    return fail("no application opened " + checked->str() + ": " + error.message());
  return done();
}

// Outside run() there is no loop to quit, so only the code is stored.
void App::request_exit(int code) {
  exit_code_ = code;
  if (gtk_) g_application_quit(G_APPLICATION(gtk_));
}

Status App::request_restart() {
  const std::string& self = executable_path_;
  if (self.empty()) return fail("restart failed: the executable cannot be found");
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  if (options_.automation) argv.push_back(const_cast<char*>("--automation"));
  argv.push_back(nullptr);
  GErrorSlot error;
  // The null environment lets the child inherit this one. Exit is requested only after a
  // successful spawn, so a failed restart leaves the application running.
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, error.out()))
    return fail("restart failed: " + error.message());
  request_exit(0);
  return done();
}

// Both run inside GLib: a failure ends the run with its reason instead of unwinding through C.
void App::on_startup(GtkApplication*, gpointer data) {
  auto* self = static_cast<App*>(data);
  try {
    for (auto& plugin : self->plugins_) plugin->setup(*self);
    if (self->setup_) {
      if (auto status = self->setup_(*self); !status) self->fail_start(status.failure());
    }
  } catch (const std::exception& error) {
    self->fail_start(fail(std::string("start-up failed: ") + error.what()));
  }
}

void App::on_activate(GtkApplication* gtk, gpointer data) {
  auto* self = static_cast<App*>(data);
  // GLib can still emit activate after startup has asked to quit, and no window may open then.
  if (self->setup_failure_) return;
  if (self->window_) {
    gtk_window_present(self->window_->gtk_window());
    return;
  }
  try {
    // Stored before loading starts, so main_window() already answers while the page loads.
    self->window_ = std::make_unique<MainWindow>(*self, gtk);
    self->window_->show_and_load();
  } catch (const std::exception& error) {
    self->fail_start(fail(std::string("the window could not open: ") + error.what()));
  }
}

void App::fail_start(Failure failure) {
  setup_failure_ = std::move(failure);
  g_application_quit(G_APPLICATION(gtk_));
}

Result<int> App::run() {
  // The web process paints pages with the CPU rather than on GPU painting threads. Where OpenGL is
  // the software driver (no graphics card, virtual machines, remote desktops) those threads held
  // some 300 MB more and, over an evening of previews, crashed the web process inside the driver;
  // a sheet preview is flat 2D drawing and gains nothing from them. Set before any thread of GTK
  // or WebKit starts, and only when the user has not chosen otherwise.
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  g_set_prgname(context_->identifier.c_str());
  g_set_application_name(context_->product_name.c_str());
  // Each launch runs its own loop. With a unique application, the copy from request_restart()
  // could hand its activation to the process that is still closing.
  gtk_ = gtk_application_new(context_->identifier.c_str(), G_APPLICATION_NON_UNIQUE);
  g_signal_connect(gtk_, "startup", G_CALLBACK(on_startup), this);
  g_signal_connect(gtk_, "activate", G_CALLBACK(on_activate), this);
  // GLib sees only this fixed name, so it never tries to interpret the switches that
  // RunOptions::from() reads.
  char name[] = "paxolune";
  char* argv[] = {name, nullptr};
  const int status = g_application_run(G_APPLICATION(gtk_), 1, argv);
  g_object_unref(gtk_);
  // Cleared so that a late request_exit() does not touch the released object.
  gtk_ = nullptr;
  if (setup_failure_) return *setup_failure_;
  if (status != 0) return fail("the event loop ended with status " + std::to_string(status));
  return exit_code_;
}

AppBuilder::AppBuilder() {
  plugins_.push_back(make_app_plugin());
  plugins_.push_back(make_path_plugin());
  plugins_.push_back(make_webview_plugin());
}

AppBuilder& AppBuilder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

AppBuilder& AppBuilder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

AppBuilder& AppBuilder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

std::vector<std::string> AppBuilder::plugin_names() const {
  std::vector<std::string> names;
  for (const auto& p : plugins_) names.emplace_back(p->name());
  return names;
}

Result<int> AppBuilder::run(std::unique_ptr<AppContext> context, RunOptions options) {
  // The moves empty the builder, built-in plugins included, so it is good for one run.
  App app(std::move(context), std::move(plugins_), std::move(setup_), std::move(handler_), options);
  return app.run();
}

}  // namespace paxolune
