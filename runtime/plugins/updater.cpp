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

// Finds, downloads, verifies and installs updates as chains of asynchronous libsoup steps on the
// main loop. A check goes through the endpoints until one gives a usable answer and files a newer
// release in pending_ under a rid; the page passes that rid to the later commands. A download is
// read chunk by chunk while a DownloadWatch in watches_ can cancel it, and finish_download is
// where it is verified and answered. Only a verified bundle is stored in its PendingUpdate, and
// both ways of installing go through install_verified.
constexpr guint kTimeoutSeconds = 30;
constexpr gsize kChunkBytes = 64 * 1024;
/** The endpoint's answer is a small JSON record; anything larger is refused while it is read. */
constexpr gsize kMaxManifestBytes = 256 * 1024;
/** A download that brings less than kStallBytes in kStallSeconds has stalled (a trickle counts too). */
constexpr guint kStallSeconds = 30;
constexpr std::uint64_t kStallBytes = 16 * 1024;
/** However it goes, a download ends within this time. */
constexpr guint kDownloadDeadlineSeconds = 20 * 60;

// The machine name from uname, such as "x86_64". The same text fills the endpoint's placeholder
// and forms the platform name given to verify_release, so the two agree.
std::string machine_architecture() {
  struct utsname name {};
  if (uname(&name) != 0) return "unknown";
  return name.machine;
}

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again. The text to replace must not be empty, as an empty one matches everywhere.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Escapes everything but unreserved characters, so a version such as "1.2.0+5" becomes "1.2.0%2B5"
// and cannot alter the shape of the address.
std::string escaped(const std::string& text) { return take_string(g_uri_escape_string(text.c_str(), nullptr, FALSE)); }

// An offered release, created by on_checked and dropped once installed. An empty verified_bundle
// means that there is nothing to install yet.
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
  // Key into both pending_ and watches_. The Download keeps the number rather than pointers,
  // because either entry may be gone when a callback runs.
  int rid;
  bool install;
  // The page's event channel for progress; without one, progress is not reported.
  std::optional<std::int64_t> channel;
  GRef<SoupMessage> message;
  GRef<GInputStream> stream;
  // Null until a successful response arrives, so finish_download touches it only when the outcome
  // is good.
  std::unique_ptr<update::BundleDownload> bundle;
};

/**
 * Watches one download from its start: cancels it when it stalls, when its deadline passes or when
 * the parent cancels it, and remembers why. Owned by the plugin, looked up by the update's rid.
 */
struct DownloadWatch {
  GRef<GCancellable> cancellable = adopt(g_cancellable_new());
  std::uint64_t received = 0;
  // The value of received at the last stall check, against which the next one measures.
  std::uint64_t received_at_last_look = 0;
  // Counts timer ticks, which come about once a second.
  guint seconds = 0;
  guint timer = 0;
  std::string why_cancelled;

  // The first reason is kept: a page that cancels a download already ended as stalled still gets
  // the stall as its error.
  void cancel(std::string why) {
    if (why_cancelled.empty()) why_cancelled = std::move(why);
    g_cancellable_cancel(cancellable.get());
  }
  // Removing the source also runs its destroy function, which frees the WatchTick.
  ~DownloadWatch() {
    if (timer) g_source_remove(timer);
  }
};

class UpdaterPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "updater"; }

  void setup(App& app) override {
    const Json& config = app.context().plugin_config;
    if (config.contains("updater")) config_ = config["updater"];
    const std::string agent = "paxolune/" + app.context().version.text;
    // A check passes no cancellable and has no watch, so this session time-out is what ends one
    // whose endpoint falls silent.
    session_ = adopt(soup_session_new_with_options("user-agent", agent.c_str(), "timeout", kTimeoutSeconds,
                                                   "idle-timeout", kTimeoutSeconds, nullptr));
    if (!app.executable_path().empty())
      if (const int removed = update::remove_install_leftovers(app.executable_path()); removed > 0)
        log_line("[updater] removed " + std::to_string(removed) + " file(s) left by an install that did not finish");
  }

  // The comma expressions run a method that answers the reply itself, then report the command as
  // handled.
  bool handle(PluginCall& c) override {
    if (c.command == "check") return check(c), true;
    if (c.command == "download" || c.command == "download_and_install") {
      start_download(c, c.command == "download_and_install");
      return true;
    }
    if (c.command == "install") return install(c), true;
    if (c.command == "cancel") return cancel(c), true;
    return false;
  }

  void finish_download(std::unique_ptr<Download> d, Status outcome);
  void read_next(std::unique_ptr<Download> d);

 private:
  // Fills in the placeholders: "/{{target}}/{{arch}}/{{current_version}}" becomes
  // "/linux/x86_64/1.2.0" for version 1.2.0 on that machine. Entries that are not strings are
  // skipped, and a missing list gives an empty result, which check rejects.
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

  // One check across all its endpoints, handed from callback to callback as a raw pointer in the
  // same way as a Download.
  struct Check {
    UpdaterPlugin* plugin;
    App* app;
    ReplyPtr reply;
    std::vector<std::string> urls;
    // Index of the endpoint to try next, not of the one in use.
    std::size_t next = 0;
    // Why the latest endpoint failed; the page sees it only when no endpoint is left.
    std::string last_error;
    GRef<SoupMessage> message;
    GRef<GInputStream> stream;
    std::string body;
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

  // Called again after each failure that another endpoint might make good. next is advanced before
  // the request is made, so every call moves on and the chain ends when the list is used up.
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
    soup_session_send_async(session_.get(), raw->message.get(), G_PRIORITY_DEFAULT, nullptr, on_check_response, raw);
  }

  // An unreachable endpoint or a status outside 2xx moves on to the next one, while an answer that
  // is too large rejects the check at once.
  static void on_check_response(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Check> state(static_cast<Check*>(data));
    GErrorSlot error;
    state->stream = adopt(soup_session_send_finish(SOUP_SESSION(source), result, error.out()));
    if (!state->stream) {
      state->last_error = "the update endpoint could not be reached: " + error.message();
      return state->plugin->try_endpoint(std::move(state));
    }
    const guint status = soup_message_get_status(state->message.get());
    // No Content is the endpoint's way of saying that there is no update; the page gets null, the
    // same as for a release that is not newer.
    if (status == 204) return state->reply->resolve(nullptr);
    if (status < 200 || status > 299) {
      state->last_error = "the update endpoint did not respond with a successful status code (HTTP " +
                          std::to_string(status) + ")";
      return state->plugin->try_endpoint(std::move(state));
    }
    SoupMessageHeaders* headers = soup_message_get_response_headers(state->message.get());
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        soup_message_headers_get_content_length(headers) > static_cast<goffset>(kMaxManifestBytes))
      return state->reply->reject("plugin:updater|check: " + manifest_too_large());
    read_check(std::move(state));
  }

  static std::string manifest_too_large() {
    return "the update endpoint's answer is larger than " + std::to_string(kMaxManifestBytes / 1024) + " KiB";
  }

  static void read_check(std::unique_ptr<Check> state) {
    Check* raw = state.release();
    g_input_stream_read_bytes_async(raw->stream.get(), kChunkBytes, G_PRIORITY_DEFAULT, nullptr, on_check_read, raw);
  }

  // Reads until an empty chunk marks the end, then passes the collected body to on_checked. A
  // failed read moves on to the next endpoint.
  static void on_check_read(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Check> state(static_cast<Check*>(data));
    GErrorSlot error;
    GBytesPtr chunk(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, error.out()));
    if (!chunk) {
      state->last_error = "the update endpoint could not be reached: " + error.message();
      return state->plugin->try_endpoint(std::move(state));
    }
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(chunk.get(), &size));
    if (size > 0) {
      // Refused as soon as it grows past the limit: the rest is never read.
      if (state->body.size() + size > kMaxManifestBytes)
        return state->reply->reject("plugin:updater|check: " + manifest_too_large());
      state->body.append(bytes, size);
      return read_check(std::move(state));
    }
    on_checked(std::move(state));
  }

  // An answer that cannot be parsed or is not newer ends the check here; the remaining endpoints
  // are not asked.
  static void on_checked(std::unique_ptr<Check> state) {
    auto release = update::parse_release(state->body);
    if (!release) return state->reply->reject("plugin:updater|check: " + release.error());
    const std::string& current = state->app->context().version.text;
    if (!update::is_newer(release->version, current)) {
      log_line("[updater] offered " + release->version + " is not newer than " + current);
      return state->reply->resolve(nullptr);
    }
    // Every offer gets a fresh rid, starting at 1, so a second check does not disturb an update
    // that is still downloading under an earlier one.
    const int rid = ++state->plugin->next_rid_;
    // Built before the release is moved into pending_ below; afterwards its fields would no longer
    // hold their text.
    Json answer = {{"rid", rid},
                   {"currentVersion", current},
                   {"version", release->version},
                   {"date", release->date},
                   {"body", release->notes},
                   {"rawJson", release->raw}};
    // An executable the package manager owns, or this user cannot replace, is offered but not installable.
    if (state->plugin->why_not_installable(*state->app)) answer["installable"] = false;
    state->plugin->pending_[rid] = PendingUpdate{std::move(*release), {}};
    state->reply->resolve(answer);
  }

  // Throws when the rid is missing and returns null when it is unknown, in which case rid_out is
  // left alone. The pointer leads into pending_ and holds until that entry is erased.
  PendingUpdate* pending(Invocation& call, int* rid_out) {
    const auto rid = call.optional_int_arg("rid");
    if (!rid) throw ArgumentError("invalid args `rid` for command `" + call.command + "`: missing");
    auto it = pending_.find(static_cast<int>(*rid));
    if (it == pending_.end()) return nullptr;
    *rid_out = static_cast<int>(*rid);
    return &it->second;
  }

  // No value means that the executable can be replaced; otherwise the text says what stands in the
  // way.
  std::optional<std::string> why_not_installable(const App& app) const {
    if (app.executable_path().empty()) return "the running executable cannot be found";
    return update::why_not_replaceable(app.executable_path());
  }

  void start_download(PluginCall& c, bool then_install) {
    int rid = 0;
    PendingUpdate* update = pending(c.call, &rid);
    const std::string key = "plugin:updater|" + std::string(c.command);
    if (!update) return c.call.reply->reject(key + ": no such update; check for updates first");
    // Nothing is downloaded for an executable that cannot be replaced here.
    if (auto why = why_not_installable(c.app)) return c.call.reply->reject(key + ": " + *why);
    // Positional initialisation: the values must follow the order of Download's members, and the
    // last three start out empty.
    auto d = std::make_unique<Download>(Download{this, &c.app, c.call.reply, rid, then_install,
                                                 c.call.optional_int_arg("onEvent"), {}, {}, {}});
    d->message = adopt(soup_message_new("GET", update->release.url.c_str()));
    if (!d->message) return finish_download(std::move(d), fail("the update address is not valid: " + update->release.url));
    log_line("[updater] download " + update->release.url);
    // The watch doubles as the mark of a running download, as finish_download erases it. One rid
    // downloads once at a time, while different rids may run side by side.
    if (watches_.count(rid)) return c.call.reply->reject(key + ": this update is already downloading");
    DownloadWatch& watch = watches_[rid];
    // The timer starts with the request, so waiting for the response headers counts towards both
    // the stall check and the deadline. GLib calls the lambda to free the tick whenever the source
    // goes away.
    watch.timer = g_timeout_add_seconds_full(G_PRIORITY_DEFAULT, 1, on_watch_tick, new WatchTick{this, rid}, [](gpointer p) {
      delete static_cast<WatchTick*>(p);
    });
    Download* raw = d.release();
    soup_session_send_async(session_.get(), raw->message.get(), G_PRIORITY_DEFAULT, watch.cancellable.get(), on_response, raw);
  }

  // Holds the rid instead of a pointer to the watch, so a tick looks the watch up afresh and stops
  // if it is gone.
  struct WatchTick {
    UpdaterPlugin* plugin;
    int rid;
  };

  /** Once a second: a download that has stalled or run past its deadline is cancelled. */
  static gboolean on_watch_tick(gpointer data) {
    auto* tick = static_cast<WatchTick*>(data);
    auto it = tick->plugin->watches_.find(tick->rid);
    if (it == tick->plugin->watches_.end()) return G_SOURCE_REMOVE;
    DownloadWatch& watch = it->second;
    watch.seconds++;
    if (watch.seconds >= kDownloadDeadlineSeconds) {
      // Cleared because returning G_SOURCE_REMOVE destroys the source, and the watch's destructor
      // must not remove it again.
      watch.timer = 0;
      watch.cancel("the update download took longer than " + std::to_string(kDownloadDeadlineSeconds / 60) + " minutes");
      return G_SOURCE_REMOVE;
    }
    // Looks only at ticks 30, 60, 90 and so on. With 100 KiB at one look and 110 KiB at the next,
    // the gain of 10 KiB is below 16 KiB and the download is cancelled; at 116 KiB it goes on.
    if (watch.seconds % kStallSeconds == 0) {
      if (watch.received - watch.received_at_last_look < kStallBytes) {
        watch.timer = 0;
        watch.cancel("the update download stalled (less than " + std::to_string(kStallBytes / 1024) + " KiB in " +
                     std::to_string(kStallSeconds) + " s)");
        return G_SOURCE_REMOVE;
      }
      watch.received_at_last_look = watch.received;
    }
    return G_SOURCE_CONTINUE;
  }

  // Answers only the cancel command. The download's own reply is rejected later, when its pending
  // operation ends with an error and download_error supplies the reason kept here.
  void cancel(PluginCall& c) {
    const auto rid = c.call.optional_int_arg("rid");
    if (!rid) throw ArgumentError("invalid args `rid` for command `" + c.call.command + "`: missing");
    auto it = watches_.find(static_cast<int>(*rid));
    // Nothing running is nothing to cancel: the answer is the same.
    if (it != watches_.end()) it->second.cancel("the update download was cancelled");
    c.call.reply->resolve(nullptr);
  }

  /** The cancellable of a running download, or none. */
  GCancellable* cancellable_of(int rid) {
    auto it = watches_.find(rid);
    return it == watches_.end() ? nullptr : it->second.cancellable.get();
  }

  /** Why a running download was cancelled, or the error as it came. */
  std::string download_error(int rid, const std::string& error) {
    auto it = watches_.find(rid);
    if (it != watches_.end() && !it->second.why_cancelled.empty()) return it->second.why_cancelled;
    return "the update download failed: " + error;
  }

  void count_received(int rid, std::uint64_t bytes) {
    if (auto it = watches_.find(rid); it != watches_.end()) it->second.received += bytes;
  }

  // Runs once the headers are in. There is no second address to try as in a check, so any failure
  // here ends the download.
  static void on_response(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Download> d(static_cast<Download*>(data));
    GErrorSlot error;
    d->stream = adopt(soup_session_send_finish(SOUP_SESSION(source), result, error.out()));
    if (!d->stream) return d->plugin->finish_download(std::move(d), fail(d->plugin->download_error(d->rid, error.message())));
    const guint status = soup_message_get_status(d->message.get());
    if (status < 200 || status > 299)
      return d->plugin->finish_download(
          std::move(d), fail("the update download did not respond with a successful status code (HTTP " +
                             std::to_string(status) + ")"));
    SoupMessageHeaders* headers = soup_message_get_response_headers(d->message.get());
    // Left empty when the server declares no length, as with a chunked reply.
    std::optional<std::uint64_t> length;
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
      length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    // Copied out so that the progress callback does not capture the Download, which owns the
    // bundle that holds the callback.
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
    if (!chunk) return d->plugin->finish_download(std::move(d), fail(d->plugin->download_error(d->rid, error.message())));
    gsize size = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(g_bytes_get_data(chunk.get(), &size));
    if (size == 0) return d->plugin->finish_download(std::move(d), d->bundle->finish());
    // Feeds the stall check in on_watch_tick; without it every download would be cancelled at the
    // first look.
    d->plugin->count_received(d->rid, size);
    if (auto added = d->bundle->add({bytes, size}); !added) return d->plugin->finish_download(std::move(d), added);
    d->plugin->read_next(std::move(d));
  }

  void install(PluginCall& c) {
    int rid = 0;
    PendingUpdate* update = pending(c.call, &rid);
    if (!update) return c.call.reply->reject("plugin:updater|install: no such update; check for updates first");
    // Only finish_download fills this, after verification, so an update still downloading or one
    // that failed verification stops here.
    if (update->verified_bundle.empty())
      return c.call.reply->reject("plugin:updater|install: the update has not been downloaded");
    auto installed = install_verified(c.app, *update);
    // Erased only on success: after a failed install the verified bundle stays and can be
    // installed without another download.
    if (installed) pending_.erase(rid);
    c.call.reply->answer(installed);
  }

  // Shared by the install command and download_and_install. The version is compared again here
  // because installing can come long after the check that offered it.
  Status install_verified(App& app, const PendingUpdate& update) {
    const std::string& current = app.context().version.text;
    if (!update::is_newer(update.release.version, current))
      return fail("the update " + update.release.version + " is not newer than the running " + current);
    if (app.executable_path().empty()) return fail("the running executable cannot be found");
    auto installed = update::install_executable(app.executable_path(), update.verified_bundle);
    if (installed) log_line("[updater] installed " + update.release.version + " at " + app.executable_path());
    return installed;
  }

  // Calls the page's handler for this channel if there is one; the tests in the script make a
  // missing handler a no-op instead of an error. With no window the event is dropped, and the
  // script's result is not waited for.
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
  // Offers by rid, each with its bundle once verified. An entry stays, bundle included, until it
  // is installed, so bundles are held in memory until then.
  std::map<int, PendingUpdate> pending_;
  // Has an entry only while that rid is downloading. A std::map keeps its elements in place, so
  // references to a watch survive the insertion of others.
  std::map<int, DownloadWatch> watches_;
  int next_rid_ = 0;
};

// Starts the next read and passes ownership to it; on_read takes the Download back. The watch's
// cancellable goes along so that a stall, the deadline or the page can interrupt the read.
void UpdaterPlugin::read_next(std::unique_ptr<Download> d) {
  Download* raw = d.release();
  g_input_stream_read_bytes_async(raw->stream.get(), kChunkBytes, G_PRIORITY_DEFAULT, cancellable_of(raw->rid), on_read, raw);
}

// The end of a download, good or bad. It drops the watch, verifies the bundle, installs it if
// asked to, and gives the one answer.
void UpdaterPlugin::finish_download(std::unique_ptr<Download> d, Status outcome) {
  // A cancel that came after the last byte changes nothing: the bundle is whole.
  watches_.erase(d->rid);
  auto it = pending_.find(d->rid);
  // Possible when a rid is downloaded a second time and its earlier bundle is installed meanwhile,
  // which erases the entry.
  if (outcome && it == pending_.end()) outcome = fail("the update was forgotten while it downloaded");
  if (outcome) {
    // The bundle is checked here, before a single byte of it is written anywhere.
    const std::string pubkey = config_.value("pubkey", "");
    std::vector<std::uint8_t> bytes = d->bundle->take();
    // Checks the bytes against the signature from the release record and the configured key,
    // together with the offered version, the running version and a platform name such as
    // "linux-x86_64".
    outcome = update::verify_release(pubkey, it->second.release.signature, bytes,
                                     {it->second.release.version, d->app->context().version.text,
                                      "linux-" + machine_architecture()});
    // Stored only on success, so a failed second download leaves an earlier verified bundle as it
    // was.
    if (outcome) it->second.verified_bundle = std::move(bytes);
  }
  // If only the installation fails, the entry and its verified bundle remain, and the install
  // command can try again with the same rid.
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
