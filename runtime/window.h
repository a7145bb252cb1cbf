// The window `main`: a GTK window holding the web view that shows the front end from our own
// scheme, with the command channel and the page script installed.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

#include "runtime/gobject.h"

namespace paxolune {

class App;

/** The origin every page of ours has; local storage is keyed by it, so it never changes. */
inline constexpr const char* kOwnOrigin = "paxolune://localhost";

/** The one window whose page may call the host. */
inline constexpr std::string_view kCallingWindowLabel = "main";

/** True for a URI of our own scheme and host. */
bool is_own_uri(std::string_view uri);

class MainWindow {
 public:
  MainWindow(App& app, GtkApplication* gtk);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* gtk_window() const { return GTK_WINDOW(window_); }
  WebKitWebView* web_view() const { return view_; }
  const std::string& label() const { return label_; }
  /** True while the view shows a page of our own scheme. */
  bool shows_own_page() const;
  /** Only the window `main` showing our own page takes calls (its top frame; the channel checks that). */
  bool takes_calls() const { return label_ == kCallingWindowLabel && shows_own_page(); }
  void show_and_load();
  /** The run's token, held only by the top frame's page script; bytes calls must carry it. */
  const std::string& channel_token() const { return channel_token_; }

 private:
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer);

  App& app_;
  std::string label_;
  GtkWidget* window_ = nullptr;  // owned by GTK once shown; destroyed with the application
  WebKitWebView* view_ = nullptr;
  GRef<WebKitWebContext> web_context_;
  GRef<WebKitUserContentManager> content_;
  std::string channel_token_;
};

}  // namespace paxolune
