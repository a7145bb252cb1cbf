// The page's own print: WebKit's print operation with the GTK print dialog.
#include <webkit2/webkit2.h>

#include "runtime/app.h"
#include "runtime/gobject.h"
#include "runtime/window.h"

namespace paxolune {
namespace {

struct PrintWait {
  ReplyPtr reply;
};

class WebviewPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "webview"; }
  bool handle(PluginCall& c) override {
    if (c.command != "print") return false;
    MainWindow* window = c.app.main_window();
    if (!window) {
      c.call.reply->reject("plugin:webview|print: no window to print");
      return true;
    }
    GRef<WebKitPrintOperation> operation = adopt(webkit_print_operation_new(window->web_view()));
    auto* wait = new PrintWait{c.call.reply};
    g_signal_connect_data(
        operation.get(), "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer data) {
          static_cast<PrintWait*>(data)->reply->resolve(nullptr);
        }),
        wait, [](gpointer data, GClosure*) { delete static_cast<PrintWait*>(data); }, GConnectFlags(0));
    g_signal_connect(operation.get(), "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
                       static_cast<PrintWait*>(data)->reply->reject(std::string("plugin:webview|print: ") + error->message);
                     }),
                     wait);
    // The dialog is modal; printing itself goes on after it and ends in "finished" or "failed".
    if (webkit_print_operation_run_dialog(operation.get(), window->gtk_window()) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
      c.call.reply->resolve(nullptr);
      return true;
    }
    // Printing outlives this call: keep the operation until it has finished.
    g_signal_connect(operation.get(), "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer) {
                       g_idle_add_full(G_PRIORITY_DEFAULT, +[](gpointer o) { g_object_unref(o); return G_SOURCE_REMOVE; }, op, nullptr);
                     }),
                     nullptr);
    g_object_ref(operation.get());
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_webview_plugin() { return std::make_unique<WebviewPlugin>(); }

}  // namespace paxolune
