// One named secret at a time in the user's Secret Service (the session tokens). Calls are
// asynchronous with a time-out, because a locked keyring may prompt and never answer. Where no
// Secret Service can be reached at all, secrets live in memory for this run and a warning says so.
#include <libsecret/secret.h>

#include <map>

#include "runtime/app.h"
#include "runtime/gobject.h"
#include "runtime/text.h"

namespace paxolune {
namespace {

// Reads, writes and deletes named secrets through libsecret, with an in-memory map as the
// fallback. KeychainPlugin::handle puts a call into a Pending, starts its timer and begins the
// matching libsecret operation; the callback takes the Pending back through settle, lets
// answer_failure deal with an error, and otherwise answers the reply. Once a call finds the
// service unreachable, in_memory_ is set and later calls go straight to the map.
constexpr guint kTimeoutMs = 5000;

// The static is built once and keeps its address, so it outlives the asynchronous calls it is
// passed to. Value initialisation leaves the remaining attribute slots null, which ends the list.
// The schema name takes part in matching, so changing it would hide secrets already stored.
const SecretSchema* schema() {
  static const SecretSchema value = [] {
    SecretSchema s{};
    s.name = "com.paxolune.desk.Secret";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &value;
}

class KeychainPlugin;

// One call in flight. The libsecret operation holds it as a raw pointer until settle wraps it
// again, and the timer points to the same object.
struct Pending {
  KeychainPlugin* plugin;
  ReplyPtr reply;
  std::string key;  // the command key, for error texts
  std::string name;
  std::string value;
  GRef<GCancellable> cancellable = adopt(g_cancellable_new());
  guint timeout_source = 0;
  bool timed_out = false;
};

// Decides whether to give up on the service for this run. Cancellation is left out because it is
// how a time-out ends a call, and a slow or locked keyring is no reason to switch. A null error
// gives false.
bool unreachable(const GError* error) {
  // No bus, no service on it, or the service vanished: nothing can be stored there this run.
  return error && (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR) &&
         !(error->domain == G_IO_ERROR && error->code == G_IO_ERROR_CANCELLED);
}

class KeychainPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "keychain"; }

  bool handle(PluginCall& c) override {
    if (c.command != "read" && c.command != "write" && c.command != "delete") return false;
    auto pending = std::make_unique<Pending>();
    pending->plugin = this;
    pending->reply = c.call.reply;
    pending->key = "plugin:keychain|" + std::string(c.command);
    pending->name = c.call.string_arg("name");
    if (c.command == "write") pending->value = c.call.string_arg("value");
    if (pending->name.empty()) throw ArgumentError("invalid args `name` for command `" + c.call.command + "`: empty name");

    // No timer or cancellable is needed here; the reply is given before handle returns.
    if (in_memory_) {
      answer_from_memory(*pending, c.command);
      return true;
    }
    // Started before the release, while the Pending is still owned here; its address does not
    // change when ownership passes on.
    start_timer(*pending);
    Pending* raw = pending.release();
    if (c.command == "read") {
      secret_password_lookup(schema(), raw->cancellable.get(), on_read, raw, "name", raw->name.c_str(), nullptr);
    } else if (c.command == "write") {
      const std::string label = "禾萤: " + raw->name;
      // The label is only what keyring tools display. The item is found again by its "name"
      // attribute, and storing under the same attribute replaces the earlier secret.
      secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), raw->value.c_str(),
                            raw->cancellable.get(), on_written, raw, "name", raw->name.c_str(), nullptr);
    } else {
      secret_password_clear(schema(), raw->cancellable.get(), on_cleared, raw, "name", raw->name.c_str(), nullptr);
    }
    return true;
  }

 private:
  // Only marks and cancels; the operation's callback still runs and gives the answer. The id is
  // cleared because G_SOURCE_REMOVE already ends the source.
  static void start_timer(Pending& p) {
    p.timeout_source = g_timeout_add(kTimeoutMs, +[](gpointer data) {
      auto* pending = static_cast<Pending*>(data);
      pending->timed_out = true;
      pending->timeout_source = 0;
      g_cancellable_cancel(pending->cancellable.get());
      return G_SOURCE_REMOVE;
    }, &p);
  }

  // Each callback calls this first: it takes ownership back and stops the timer, which would
  // otherwise fire on a freed Pending.
  static std::unique_ptr<Pending> settle(gpointer data) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(data));
    if (p->timeout_source) g_source_remove(p->timeout_source);
    p->timeout_source = 0;
    return p;
  }

  /** True when the failure was answered (time-out or switch to memory); false when there was none. */
  bool answer_failure(Pending& p, const GErrorSlot& error, std::string_view command) {
    if (!error) return false;
    // Checked before the kind of error, since the error of a timed-out call is merely the
    // cancellation.
    if (p.timed_out) {
      p.reply->reject(p.key + ": the credential store did not answer within " + std::to_string(kTimeoutMs / 1000) + " s");
    } else if (unreachable(error.get())) {
      // The call that discovers the missing service is answered from memory too, so a write is
      // kept rather than lost and a read gives null.
      in_memory_ = true;
      log_line("[keychain] warning: no Secret Service reachable (" + error.message() +
               "); secrets are kept in memory for this run only");
      answer_from_memory(p, command);
    } else {
      p.reply->reject(p.key + ": " + error.message());
    }
    return true;
  }

  // Any command other than read or write is treated as delete. Deleting a name that is not there
  // succeeds, and reading one gives null.
  void answer_from_memory(Pending& p, std::string_view command) {
    if (command == "read") {
      auto it = memory_.find(p.name);
      p.reply->resolve(it == memory_.end() ? Json(nullptr) : Json(it->second));
    } else if (command == "write") {
      memory_[p.name] = p.value;
      p.reply->resolve(nullptr);
    } else {
      memory_.erase(p.name);
      p.reply->resolve(nullptr);
    }
  }

  static void on_read(GObject*, GAsyncResult* result, gpointer data) {
    auto p = settle(data);
    GErrorSlot error;
    gchar* secret = secret_password_lookup_finish(result, error.out());
    answer_or_reject(*p->reply, [&] {
      if (p->plugin->answer_failure(*p, error, "read")) return;
      // A missing item and a locked keyring both read as "no value".
      p->reply->resolve(secret ? Json(std::string(secret)) : Json(nullptr));
    });
    // Placed after the lambda so that the early return on failure cannot skip it. The answer holds
    // its own copy of the text.
    if (secret) secret_password_free(secret);
  }

  static void on_written(GObject*, GAsyncResult* result, gpointer data) {
    auto p = settle(data);
    GErrorSlot error;
    const gboolean stored = secret_password_store_finish(result, error.out());
    answer_or_reject(*p->reply, [&] {
      if (p->plugin->answer_failure(*p, error, "write")) return;
      // A false result without an error is still a failure, and needs a text of its own because
      // there is no message to pass on.
      if (stored) p->reply->resolve(nullptr);
      else p->reply->reject(p->key + ": the credential store refused the secret");
    });
  }

  static void on_cleared(GObject*, GAsyncResult* result, gpointer data) {
    auto p = settle(data);
    GErrorSlot error;
    // The result is ignored: false without an error means that nothing matched, and deleting an
    // absent secret counts as done.
    secret_password_clear_finish(result, error.out());
    answer_or_reject(*p->reply, [&] {
      if (p->plugin->answer_failure(*p, error, "delete")) return;
      p->reply->resolve(nullptr);
    });
  }

  // Set by answer_failure and never cleared, so a service that appears later is not used until the
  // next run.
  bool in_memory_ = false;
  std::map<std::string, std::string> memory_;
};

}  // namespace

std::unique_ptr<Plugin> make_keychain_plugin() { return std::make_unique<KeychainPlugin>(); }

}  // namespace paxolune
