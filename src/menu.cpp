/*
 * Builds the menu bar and connects its items to window and application actions. The menu model
 * refers to actions only by name, such as "app.quit"; setup_app_menu registers the handlers under
 * those names on the GtkApplication, then installs the bar and the keyboard shortcuts. Each
 * handler receives the App as its user data and looks up the active window when it runs, so the
 * window actions follow the focus and do nothing when there is no window.
 */
#include "src/menu.h"

#include <gtk/gtk.h>

#include "runtime/gobject.h"

namespace paxolune {
namespace {

GtkWindow* active_window(App& app) { return gtk_application_get_active_window(app.gtk()); }

void show_about(GSimpleAction*, GVariant*, gpointer data) {
  App& app = *static_cast<App*>(data);
  GtkWidget* about = gtk_about_dialog_new();
  gtk_about_dialog_set_program_name(GTK_ABOUT_DIALOG(about), kAboutName);
  gtk_about_dialog_set_version(GTK_ABOUT_DIALOG(about), app.context().version.text.c_str());
  const auto rgba = app.context().default_icon_rgba;
  // Only a buffer of exactly 32 * 32 * 4 = 4096 bytes fits the fixed width, height and 128-byte
  // row stride passed to the pixbuf below.
  if (rgba.size() == 32 * 32 * 4) {
    // The panel keeps its own copy of the window icon.
    GBytesPtr bytes(g_bytes_new(rgba.data(), rgba.size()));
    GRef<GdkPixbuf> icon = adopt(gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, 32, 32, 32 * 4));
    gtk_about_dialog_set_logo(GTK_ABOUT_DIALOG(about), icon.get());
  } else {
    gtk_about_dialog_set_logo_icon_name(GTK_ABOUT_DIALOG(about), nullptr);
  }
  // The panel shows the two-line name; its title bar takes the menu item's one-line title (set
  // last: the panel writes its own title whenever the name or the version changes).
  gtk_window_set_title(GTK_WINDOW(about), ("关于" + app.context().product_name).c_str());
  // The active window is looked up before the panel is shown; without one the panel simply has no
  // parent.
  gtk_window_set_transient_for(GTK_WINDOW(about), active_window(app));
  gtk_window_set_modal(GTK_WINDOW(about), TRUE);
  // Showing the panel does not block, so it has to destroy itself when the user answers or closes
  // it.
  g_signal_connect(about, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(about);
}

void quit(GSimpleAction*, GVariant*, gpointer data) { static_cast<App*>(data)->request_exit(0); }

void toggle_fullscreen(GSimpleAction*, GVariant*, gpointer data) {
  GtkWindow* window = active_window(*static_cast<App*>(data));
  if (!window) return;
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  // A window that is not realized has no GdkWindow yet; it counts as not fullscreen, so the action
  // asks for fullscreen.
  const bool full = gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
  full ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
}

void minimize(GSimpleAction*, GVariant*, gpointer data) {
  if (GtkWindow* window = active_window(*static_cast<App*>(data))) gtk_window_iconify(window);
}

void toggle_maximize(GSimpleAction*, GVariant*, gpointer data) {
  GtkWindow* window = active_window(*static_cast<App*>(data));
  if (!window) return;
  gtk_window_is_maximized(window) ? gtk_window_unmaximize(window) : gtk_window_maximize(window);
}

void close_window(GSimpleAction*, GVariant*, gpointer data) {
  // This asks for closing as the title bar button does, so a delete-event handler can still keep
  // the window open.
  if (GtkWindow* window = active_window(*static_cast<App*>(data))) gtk_window_close(window);
}

void add_item(GMenu* section, const char* label, const char* action) {
  // The menu copies the item's attributes and links, so the local reference may be dropped on
  // return.
  GRef<GMenuItem> item = adopt(g_menu_item_new(label, action));
  g_menu_append_item(section, item.get());
}

// Returns a new reference that the caller owns; build_menu_bar wraps each one with adopt, and a
// plain call would leak it.
GMenu* section_of(std::initializer_list<std::pair<const char*, const char*>> items) {
  GMenu* section = g_menu_new();
  for (const auto& [label, action] : items) add_item(section, label, action);
  return section;
}

}  // namespace

// Each "app." name used here must match an entry in setup_app_menu without the prefix; GTK shows
// an item whose action does not exist as disabled. Parent menus hold their own references to
// sections and submenus, so the local ones can go when the bar is returned.
GRef<GMenu> build_menu_bar(const std::string& product_name) {
  const std::string about = "关于" + product_name;
  const std::string quit_label = "退出" + product_name;
  GRef<GMenu> app_menu = adopt(g_menu_new());
  GRef<GMenu> about_section = adopt(section_of({{about.c_str(), "app.about"}}));
  GRef<GMenu> quit_section = adopt(section_of({{quit_label.c_str(), "app.quit"}}));
  g_menu_append_section(app_menu.get(), nullptr, G_MENU_MODEL(about_section.get()));
  g_menu_append_section(app_menu.get(), nullptr, G_MENU_MODEL(quit_section.get()));

  GRef<GMenu> view_menu = adopt(section_of({{"全屏", "app.fullscreen"}}));

  GRef<GMenu> window_menu = adopt(g_menu_new());
  GRef<GMenu> size_section = adopt(section_of({{"最小化", "app.minimize"}, {"最大化", "app.maximize"}}));
  GRef<GMenu> close_section = adopt(section_of({{"关闭窗口", "app.close-window"}}));
  g_menu_append_section(window_menu.get(), nullptr, G_MENU_MODEL(size_section.get()));
  g_menu_append_section(window_menu.get(), nullptr, G_MENU_MODEL(close_section.get()));

  GRef<GMenu> bar = adopt(g_menu_new());
  g_menu_append_submenu(bar.get(), product_name.c_str(), G_MENU_MODEL(app_menu.get()));
  g_menu_append_submenu(bar.get(), "视图", G_MENU_MODEL(view_menu.get()));
  g_menu_append_submenu(bar.get(), "窗口", G_MENU_MODEL(window_menu.get()));
  return bar;
}

Status setup_app_menu(App& app) {
  GtkApplication* gtk = app.gtk();
  // Actions, menu bar and shortcuts all attach to the GtkApplication, so set-up fails early while
  // there is none.
  if (!gtk) return fail("menu: the application is not running");
  const GActionEntry actions[] = {
      {"about", show_about, nullptr, nullptr, nullptr, {}},
      {"quit", quit, nullptr, nullptr, nullptr, {}},
      {"fullscreen", toggle_fullscreen, nullptr, nullptr, nullptr, {}},
      {"minimize", minimize, nullptr, nullptr, nullptr, {}},
      {"maximize", toggle_maximize, nullptr, nullptr, nullptr, {}},
      {"close-window", close_window, nullptr, nullptr, nullptr, {}},
  };
  // The entry table is needed only during this call, but the address of app stays with every
  // handler as its user data, so the App must outlive these actions.
  g_action_map_add_action_entries(G_ACTION_MAP(gtk), actions, G_N_ELEMENTS(actions), &app);

  GRef<GMenu> bar = build_menu_bar(app.context().product_name);
  // The application takes its own reference, which keeps the model alive after bar goes out of
  // scope.
  gtk_application_set_menubar(gtk, G_MENU_MODEL(bar.get()));

  // GTK finds the end of each shortcut list by its null pointer. The about and maximize actions
  // have no shortcut.
  const char* quit_keys[] = {"<Control>q", nullptr};
  const char* fullscreen_keys[] = {"F11", nullptr};
  const char* minimize_keys[] = {"<Control>m", nullptr};
  const char* close_keys[] = {"<Control>w", nullptr};
  gtk_application_set_accels_for_action(gtk, "app.quit", quit_keys);
  gtk_application_set_accels_for_action(gtk, "app.fullscreen", fullscreen_keys);
  gtk_application_set_accels_for_action(gtk, "app.minimize", minimize_keys);
  gtk_application_set_accels_for_action(gtk, "app.close-window", close_keys);
  return done();
}

}  // namespace paxolune
