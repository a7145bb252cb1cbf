// Native dialogs for the page: a message, a yes/no question, a save dialog and a folder picker.
// Each answers when the user closes it; the main loop keeps running meanwhile. A file or folder
// the user picks joins the file scope for the rest of the run.
#include <gtk/gtk.h>

#include "runtime/app.h"
#include "runtime/text.h"
#include "runtime/gobject.h"

namespace paxolune {
namespace {

// What a response handler needs once handle() has long returned. It belongs to its dialog and is
// freed with it, so a dialog that goes away without a response drops its hold on the reply; if
// that was the last one, the reply rejects itself.
struct DialogWait {
  // Borrowed: the app must outlive the dialog, since a picked path is admitted through it.
  App* app;
  ReplyPtr reply;
  bool folder = false;    // a picked folder admits everything below it
  bool question = false;  // a yes/no question answers with a boolean
};

// Hands the wait to the dialog as object data, whose destroy function deletes it. The returned
// pointer is borrowed and valid only as long as the dialog lives.
DialogWait* attach(GObject* dialog, DialogWait wait) {
  auto* owned = new DialogWait(std::move(wait));
  g_object_set_data_full(dialog, "paxolune-wait", owned, [](gpointer p) { delete static_cast<DialogWait*>(p); });
  return owned;
}

// An absent kind equals neither text, so it falls through to the info type like an unknown one.
GtkMessageType message_type(const std::optional<std::string>& kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* wait = static_cast<DialogWait*>(data);
  // Only the OK button answers a question with true; Cancel, Escape and closing the window all
  // give false. A plain message answers null however it was closed.
  answer_or_reject(*wait->reply, [&] {
    if (wait->question) wait->reply->resolve(response == GTK_RESPONSE_OK);
    else wait->reply->resolve(nullptr);
  });
  // Destroying the dialog can free wait, so this must come after the last use of it.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void show_message(PluginCall& c, bool question) {
  Invocation& call = c.call;
  // The arguments are all read before the dialog is created, so a bad one throws while there is
  // nothing to clean up.
  const std::string text = call.string_arg("message");
  const auto title = call.optional_string_arg("title");
  const auto kind = call.optional_string_arg("kind");
  const auto ok_label = call.optional_string_arg("okLabel");
  const auto cancel_label = call.optional_string_arg("cancelLabel");

  // The page's text goes through "%s" because the function takes a printf format: a message such
  // as "100% done" would otherwise be read as one.
  GtkWidget* dialog = gtk_message_dialog_new(c.app.parent_window(), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             question ? GTK_MESSAGE_QUESTION : message_type(kind), GTK_BUTTONS_NONE,
                                             "%s", text.c_str());
  // A kind given with a question replaces the question type: "warning" shows the warning icon, and
  // an unknown kind the info icon.
  if (kind && question) g_object_set(dialog, "message-type", message_type(kind), nullptr);
  gtk_window_set_title(GTK_WINDOW(dialog), title.value_or(c.app.context().product_name).c_str());
  if (question) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), cancel_label.value_or("取消").c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), ok_label.value_or("确定").c_str(), GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), ok_label.value_or("确定").c_str(), GTK_RESPONSE_OK);
  }
  DialogWait* wait = attach(G_OBJECT(dialog), DialogWait{&c.app, call.reply, false, question});
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), wait);
  gtk_widget_show(dialog);
}

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* wait = static_cast<DialogWait*>(data);
  answer_or_reject(*wait->reply, [&] {
    // Each return here leaves only the lambda, so the dialog is still released below. A cancelled
    // chooser is not an error: the page gets null.
    if (response != GTK_RESPONSE_ACCEPT) return wait->reply->resolve(nullptr);
    const std::string picked = take_string(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
    // GTK gives no filename for a place without a local path, and take_string turns that null into
    // an empty string.
    if (picked.empty()) return wait->reply->reject("the dialog picked a place that is not a local file");
    // The page could only get such a name with its bad bytes replaced, which names no file: refuse it
    // here, where the parent can pick or rename, rather than fail later on a name that means nothing.
    if (!is_utf8(picked))
      return wait->reply->reject("所选位置 " + lossy_utf8(picked) + " 的名称含有无法识别的字符，请重命名后再选，或选择其他位置");
    // The path is admitted before the answer goes out, so the page can use it as soon as it hears
    // of it.
    wait->app->authority().admit_picked(picked, wait->folder);
    wait->reply->resolve(picked);
  });
  // A native dialog is a plain object, not a widget, so the reference taken at its creation is
  // dropped here. That also frees wait.
  g_object_unref(dialog);
}

// Opens the chooser at default_path. An existing folder is opened itself; "/home/a/report.pdf"
// opens "/home/a" and, when saving, suggests "report.pdf".
void set_start(GtkFileChooser* chooser, const std::optional<std::string>& default_path, bool saving) {
  if (!default_path || default_path->empty()) return;
  if (g_file_test(default_path->c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, default_path->c_str());
    return;
  }
  char* folder = g_path_get_dirname(default_path->c_str());
  char* name = g_path_get_basename(default_path->c_str());
  // A bare "report.pdf" has the folder ".", which says nothing about where to start, so the
  // chooser keeps its own folder.
  if (g_path_is_absolute(default_path->c_str())) gtk_file_chooser_set_current_folder(chooser, folder);
  // GTK allows a suggested name only in a chooser that saves.
  if (saving) gtk_file_chooser_set_current_name(chooser, name);
  g_free(folder);
  g_free(name);
}

void show_chooser(PluginCall& c, bool saving) {
  Invocation& call = c.call;
  const auto title = call.optional_string_arg("title");
  const auto default_path = call.optional_string_arg("defaultPath");
  // A save dialog never looks at "directory", so its pick admits just the one file.
  const bool folder = !saving && call.optional_bool_arg("directory").value_or(false);
  const GtkFileChooserAction action =
      saving ? GTK_FILE_CHOOSER_ACTION_SAVE : folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;

  std::vector<GtkFileFilter*> filters;
  // The key is tested first because operator[] on a mutable object would insert a missing one. A
  // "filters" value that is not an array is ignored.
  if (const Json* list = call.args.contains("filters") ? &call.args["filters"] : nullptr; list && list->is_array()) {
    for (const Json& f : *list) {
      if (!f.is_object() || !f.contains("extensions") || !f["extensions"].is_array())
        throw ArgumentError("invalid args `filters` for command `" + call.command + "`: each filter needs extensions");
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.value("name", std::string()).c_str());
      // Extensions come without a dot: "pdf" becomes the pattern "*.pdf". Items that are not
      // strings are skipped.
      for (const Json& ext : f["extensions"])
        if (ext.is_string()) gtk_file_filter_add_pattern(filter, ("*." + ext.get<std::string>()).c_str());
      filters.push_back(filter);
    }
  }

  // The two null labels leave the accept and cancel buttons with GTK's own texts.
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.value_or(c.app.context().product_name).c_str(), c.app.parent_window(), action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  // The chooser takes over each filter's floating reference, so the filters are not released here.
  for (GtkFileFilter* filter : filters) gtk_file_chooser_add_filter(chooser, filter);
  set_start(chooser, default_path, saving);
  DialogWait* wait = attach(G_OBJECT(dialog), DialogWait{&c.app, call.reply, folder});
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), wait);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

class DialogPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "dialog"; }
  // True means that the command was taken on, not that it was answered: the reply follows from the
  // response handler once the user closes the dialog. Argument errors leave as exceptions for the
  // caller to answer.
  bool handle(PluginCall& c) override {
    if (c.command == "message") show_message(c, false);
    else if (c.command == "ask") show_message(c, true);
    else if (c.command == "save") show_chooser(c, true);
    else if (c.command == "open") show_chooser(c, false);
    else return false;
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_dialog_plugin() { return std::make_unique<DialogPlugin>(); }

}  // namespace paxolune
