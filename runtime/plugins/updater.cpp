// Self-update: `check` asks the configured endpoint whether a newer release exists, `download` fetches
// its bundle (the application's executable) and checks its signature against the public key compiled
// in, `install` puts it in place of the running executable, `download_and_install` does both. Nothing
// is written before the signature and the version have been checked; the process plugin relaunches.
#include <libsoup/soup.h>
#include <sys/utsname.h>

#include <map>

#include "runtime/app.h"
#include "runtime/gobject.h"
#include "runtime/text.h"
#include "runtime/update/download.h"
#include "runtime/update/install.h"
#include "runtime/update/manifest.h"
#include "runtime/update/signature.h"
#include "runtime/update/version.h"
#include "runtime/window.h"

namespace paxolune {
namespace {

constexpr guint kTimeoutSeconds = 30;
constexpr gsize kChunkBytes = 64 * 1024;

std::string machine_architecture() {
  struct utsname name {};
  if (uname(&name) != 0) return "unknown";
  return name.machine;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string escaped(const std::string& text) { return take_string(g_uri_escape_string(text.c_str(), nullptr, FALSE)); }

struct PendingUpdate {
  update::Release release;
  std::vector<std::uint8_t> verified_bundle;  // filled by a download whose signature checked out
};

class UpdaterPlugin;

/** One bundle download in flight, from the request to the last chunk. */
struct Download {
  UpdaterPlugin* plugin;
  App* app;
  ReplyPtr reply;
  int rid;
  bool install;
  std::optional<std::int64_t> channel;
  GRef<SoupMessage> message;
  GRef<GInputStream> stream;
  std::unique_ptr<update::BundleDownload> bundle;
};

class UpdaterPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "updater"; }

  void setup(App& app) override {
    const Json& config = app.context().plugin_config;
    if (config.contains("updater")) config_ = config["updater"];
    const std::string agent = "paxolune/" + app.context().version.text;
    session_ = adopt(soup_session_new_with_options("user-agent", agent.c_str(), "timeout", kTimeoutSeconds,
                                                   "idle-timeout", kTimeoutSeconds, nullptr));
  }

  bool handle(PluginCall& c) override {
    if (c.command == "check") return check(c), true;
    if (c.command == "download" || c.command == "download_and_install") {
      start_download(c, c.command == "download_and_install");
      return true;
    }
    if (c.command == "install") return install(c), true;
    return false;
  }

  void finish_download(std::unique_ptr<Download> d, Status outcome);
  void read_next(std::unique_ptr<Download> d);

 private:
  std::vector<std::string> endpoints(const App& app) const {
    std::vector<std::string> urls;
    if (config_.contains("endpoints") && config_["endpoints"].is_array())
      for (const auto& e : config_["endpoints"])
        if (e.is_string()) {
          std::string url = e.get<std::string>();
          url = replace_all(url, "{{target}}", "linux");
          url = replace_all(url, "{{arch}}", escaped(machine_architecture()));
          url = replace_all(url, "{{current_version}}", escaped(app.context().version.text));
          urls.push_back(std::move(url));
        }
    return urls;
  }

  struct Check {
    UpdaterPlugin* plugin;
    App* app;
    ReplyPtr reply;
    std::vector<std::string> urls;
    std::size_t next = 0;
    std::string last_error;
    GRef<SoupMessage> message;
  };

  void check(PluginCall& c) {
    auto state = std::make_unique<Check>();
    state->plugin = this;
    state->app = &c.app;
    state->reply = c.call.reply;
    state->urls = endpoints(c.app);
    if (state->urls.empty()) {
      c.call.reply->reject("plugin:updater|check: no update endpoint is configured");
      return;
    }
    try_endpoint(std::move(state));
  }

  void try_endpoint(std::unique_ptr<Check> state) {
    if (state->next >= state->urls.size()) {
      state->reply->reject("plugin:updater|check: " + state->last_error);
      return;
    }
    const std::string& url = state->urls[state->next++];
    state->message = adopt(soup_message_new("GET", url.c_str()));
    if (!state->message) {
      state->last_error = "the update endpoint \"" + url + "\" is not a valid address";
      try_endpoint(std::move(state));
      return;
    }
    log_line("[updater] check " + url);
    Check* raw = state.release();
    soup_session_send_and_read_async(session_.get(), raw->message.get(), G_PRIORITY_DEFAULT, nullptr, on_checked, raw);
  }

  static void on_checked(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Check> state(static_cast<Check*>(data));
    GErrorSlot error;
    GBytesPtr body(soup_session_send_and_read_finish(SOUP_SESSION(source), result, error.out()));
    if (!body) {
      state->last_error = "the update endpoint could not be reached: " + error.message();
      return state->plugin->try_endpoint(std::move(state));
    }
    const guint status = soup_message_get_status(state->message.get());
    if (status == 204) return state->reply->resolve(nullptr);
    if (status < 200 || status > 299) {
      state->last_error = "the update endpoint did not respond with a successful status code (HTTP " +
                          std::to_string(status) + ")";
      return state->plugin->try_endpoint(std::move(state));
    }
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(body.get(), &size));
    auto release = update::parse_release(std::string_view(bytes ? bytes : "", size));
    if (!release) return state->reply->reject("plugin:updater|check: " + release.error());
    const std::string& current = state->app->context().version.text;
    if (!update::is_newer(release->version, current)) {
      log_line("[updater] offered " + release->version + " is not newer than " + current);
      return state->reply->resolve(nullptr);
    }
    const int rid = ++state->plugin->next_rid_;
    Json answer = {{"rid", rid},
                   {"currentVersion", current},
                   {"version", release->version},
                   {"date", release->date},
                   {"body", release->notes},
                   {"rawJson", release->raw}};
    state->plugin->pending_[rid] = PendingUpdate{std::move(*release), {}};
    state->reply->resolve(answer);
  }

  PendingUpdate* pending(Invocation& call, int* rid_out) {
    const auto rid = call.optional_int_arg("rid");
    if (!rid) throw ArgumentError("invalid args `rid` for command `" + call.command + "`: missing");
    auto it = pending_.find(static_cast<int>(*rid));
    if (it == pending_.end()) return nullptr;
    *rid_out = static_cast<int>(*rid);
    return &it->second;
  }

  void start_download(PluginCall& c, bool then_install) {
    int rid = 0;
    PendingUpdate* update = pending(c.call, &rid);
    const std::string key = "plugin:updater|" + std::string(c.command);
    if (!update) return c.call.reply->reject(key + ": no such update; check for updates first");
    auto d = std::make_unique<Download>(Download{this, &c.app, c.call.reply, rid, then_install,
                                                 c.call.optional_int_arg("onEvent"), {}, {}, {}});
    d->message = adopt(soup_message_new("GET", update->release.url.c_str()));
    if (!d->message) return finish_download(std::move(d), fail("the update address is not valid: " + update->release.url));
    log_line("[updater] download " + update->release.url);
    Download* raw = d.release();
    soup_session_send_async(session_.get(), raw->message.get(), G_PRIORITY_DEFAULT, nullptr, on_response, raw);
  }

  static void on_response(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Download> d(static_cast<Download*>(data));
    GErrorSlot error;
    d->stream = adopt(soup_session_send_finish(SOUP_SESSION(source), result, error.out()));
    if (!d->stream) return d->plugin->finish_download(std::move(d), fail("the update download failed: " + error.message()));
    const guint status = soup_message_get_status(d->message.get());
    if (status < 200 || status > 299)
      return d->plugin->finish_download(
          std::move(d), fail("the update download did not respond with a successful status code (HTTP " +
                             std::to_string(status) + ")"));
    SoupMessageHeaders* headers = soup_message_get_response_headers(d->message.get());
    std::optional<std::uint64_t> length;
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
      length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    App* app = d->app;
    const auto channel = d->channel;
    d->bundle = std::make_unique<update::BundleDownload>(length, update::kMaxBundleBytes, [app, channel](const Json& event) {
      if (channel) emit(*app, *channel, event);
    });
    if (auto started = d->bundle->start(); !started) return d->plugin->finish_download(std::move(d), started);
    d->plugin->read_next(std::move(d));
  }

  static void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Download> d(static_cast<Download*>(data));
    GErrorSlot error;
    GBytesPtr chunk(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, error.out()));
    if (!chunk) return d->plugin->finish_download(std::move(d), fail("the update download failed: " + error.message()));
    gsize size = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(g_bytes_get_data(chunk.get(), &size));
    if (size == 0) return d->plugin->finish_download(std::move(d), d->bundle->finish());
    if (auto added = d->bundle->add({bytes, size}); !added) return d->plugin->finish_download(std::move(d), added);
    d->plugin->read_next(std::move(d));
  }

  void install(PluginCall& c) {
    int rid = 0;
    PendingUpdate* update = pending(c.call, &rid);
    if (!update) return c.call.reply->reject("plugin:updater|install: no such update; check for updates first");
    if (update->verified_bundle.empty())
      return c.call.reply->reject("plugin:updater|install: the update has not been downloaded");
    auto installed = install_verified(c.app, *update);
    if (installed) pending_.erase(rid);
    c.call.reply->answer(installed);
  }

  Status install_verified(App& app, const PendingUpdate& update) {
    const std::string& current = app.context().version.text;
    if (!update::is_newer(update.release.version, current))
      return fail("the update " + update.release.version + " is not newer than the running " + current);
    if (app.executable_path().empty()) return fail("the running executable cannot be found");
    auto installed = update::install_executable(app.executable_path(), update.verified_bundle);
    if (installed) log_line("[updater] installed " + update.release.version + " at " + app.executable_path());
    return installed;
  }

  static void emit(App& app, std::int64_t channel, const Json& event) {
    MainWindow* window = app.main_window();
    if (!window) return;
    const std::string script = "window.__paxoluneChannels && window.__paxoluneChannels[" + std::to_string(channel) +
                               "] && window.__paxoluneChannels[" + std::to_string(channel) + "](" + event.dump() + ");";
    webkit_web_view_evaluate_javascript(window->web_view(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  Json config_;
  GRef<SoupSession> session_;
  std::map<int, PendingUpdate> pending_;
  int next_rid_ = 0;
};

void UpdaterPlugin::read_next(std::unique_ptr<Download> d) {
  Download* raw = d.release();
  g_input_stream_read_bytes_async(raw->stream.get(), kChunkBytes, G_PRIORITY_DEFAULT, nullptr, on_read, raw);
}

void UpdaterPlugin::finish_download(std::unique_ptr<Download> d, Status outcome) {
  const std::string key = d->install ? "plugin:updater|download_and_install: " : "plugin:updater|download: ";
  auto it = pending_.find(d->rid);
  if (outcome && it == pending_.end()) outcome = fail("the update was forgotten while it downloaded");
  if (outcome) {
    // The bundle is checked here, before a single byte of it is written anywhere.
    const std::string pubkey = config_.value("pubkey", "");
    std::vector<std::uint8_t> bytes = d->bundle->take();
    outcome = update::verify_texts(pubkey, it->second.release.signature, bytes);
    if (outcome) it->second.verified_bundle = std::move(bytes);
  }
  if (outcome && d->install) {
    outcome = install_verified(*d->app, it->second);
    if (outcome) pending_.erase(it);
  }
  if (!outcome) log_line("[updater] refused: " + outcome.error());
  d->reply->answer(outcome);
}

}  // namespace

std::unique_ptr<Plugin> make_updater_plugin() { return std::make_unique<UpdaterPlugin>(); }

}  // namespace paxolune
