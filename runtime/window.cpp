/*
 * Builds the GTK window with its web view and keeps the page on the app's own origin. The
 * constructor sets up storage, the web context, the scheme, the channel and then the view, in that
 * order because the view is built from the objects before it; show_and_load then starts the first
 * page. After that WebKit drives the code through static signal handlers, some of which get the
 * MainWindow back through their data pointer, so the object must outlive those signals.
 */
#include "runtime/window.h"

#include "runtime/app.h"
#include "runtime/asset_scheme.h"
#include "runtime/channel.h"
#include "runtime/text.h"

namespace paxolune {
namespace {

// The pixels are wrapped, not copied, so the rgba memory must outlive the pixbuf. The size must be
// exactly 32 * 32 * 4 = 4096 bytes, since the pixbuf reads 32 rows of 128 bytes; with another size
// the result is null and the constructor sets no icon.
GdkPixbuf* icon_pixbuf(std::span<const unsigned char> rgba) {
  if (rgba.size() != 32 * 32 * 4) return nullptr;
  GBytes* bytes = g_bytes_new_static(rgba.data(), rgba.size());
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, 32, 32, 32 * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

}  // namespace

bool is_own_uri(std::string_view uri) {
  const std::string_view origin = kOwnOrigin;
  // The origin must be followed by '/' or by the end of the text, so a longer host name that
  // merely begins with ours fails. A uri shorter than the origin already fails the first
  // comparison, which keeps the index in range.
  return uri.substr(0, origin.size()) == origin && (uri.size() == origin.size() || uri[origin.size()] == '/');
}

MainWindow::MainWindow(App& app, GtkApplication* gtk) : app_(app) {
  const AppContext& context = app.context();
  const WindowConfig& config = context.window;
  label_ = config.label;

  window_ = gtk_application_window_new(gtk);
  gtk_window_set_title(GTK_WINDOW(window_), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), config.width, config.height);
  GdkGeometry limits{};
  limits.min_width = config.min_width;
  limits.min_height = config.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &limits, GDK_HINT_MIN_SIZE);
  if (GdkPixbuf* icon = icon_pixbuf(context.default_icon_rgba)) {
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
  }

  // An explicit data folder keeps local storage between runs.
  const std::string data_dir = context.paths.app_data + "/webview";
  const std::string cache_dir = context.paths.app_cache + "/webview";
  GRef<WebKitWebsiteDataManager> data = adopt(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  web_context_ = adopt(webkit_web_context_new_with_website_data_manager(data.get()));
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, kSchemeName);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kSchemeName);
  register_asset_scheme(app, web_context_.get());

  const bool automation = app.options().automation;
  if (automation) {
    webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
    g_signal_connect(web_context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }

  content_ = adopt(webkit_user_content_manager_new());
  // view_ is still null here, so shows_own_page and takes_calls must not be called on this window
  // until the view below exists.
  channel_token_ = install_channel(app, *this, content_.get());

  // WebKit takes the context, the content manager and the automation flag only while the view is
  // constructed; they cannot be set on it afterwards.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(), "user-content-manager",
                                       content_.get(), "is-controlled-by-automation", automation, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, app.options().forward_console);

  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
}

MainWindow::~MainWindow() = default;

bool MainWindow::shows_own_page() const {
  const char* uri = webkit_web_view_get_uri(view_);
  return uri && is_own_uri(uri);
}

void MainWindow::show_and_load() {
  gtk_widget_show_all(window_);
  // Always this address: local storage is keyed by the origin.
  const std::string url = std::string(kOwnOrigin) + "/" + app_.context().window.url;
  webkit_web_view_load_uri(view_, url.c_str());
}

gboolean MainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  // FALSE leaves a response to WebKit's default handling. This must come before the cast below,
  // because a response decision is not a navigation decision.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (is_own_uri(uri) || uri == "about:blank" || uri == "about:srcdoc")) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // The page never leaves our scheme: a link the user follows, or one meant for a new window,
  // opens in the default application when the opener admits its scheme.
  webkit_policy_decision_ignore(decision);
  // A new-window request goes to the opener whatever started it, while a plain navigation needs a
  // user gesture: a script that redirects the page by itself is only logged.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || webkit_navigation_action_is_user_gesture(action)) {
    if (auto opened = self->app_.open_external(uri); !opened) log_line("[window] link not opened: " + opened.error());
  } else {
    log_line("[window] navigation refused: " + uri);
  }
  return TRUE;
}

// Null tells WebKit that no new view is made, so the window keeps its single view.
GtkWidget* MainWindow::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void MainWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_FINISHED) log_line(std::string("[window] page loaded ") + webkit_web_view_get_uri(view));
}

void MainWindow::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  log_line("[window] web process ended (reason " + std::to_string(static_cast<int>(reason)) + "); reloading");
  // The page is loaded again marked as restored: it reopens what the parent had open.
  const char* uri = webkit_web_view_get_uri(view);
  if (uri == nullptr || *uri == '\0') {
    webkit_web_view_reload(view);
    return;
  }
  std::string again(uri);
  // An existing fragment is replaced, not extended: "index.html#page2" becomes
  // "index.html#restored". Without a '#', find gives npos and substr keeps the whole address.
  again = again.substr(0, again.find('#')) + "#restored";
  webkit_web_view_load_uri(view, again.c_str());
}

void MainWindow::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  log_line("[window] automation session started");
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "paxolune");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), data);
}

WebKitWebView* MainWindow::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  // Automation is handed the existing view, which the constructor created with the automation
  // flag, instead of a new one.
  return static_cast<MainWindow*>(data)->view_;
}

}  // namespace paxolune
