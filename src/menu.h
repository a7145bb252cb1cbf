#pragma once

#include <gio/gio.h>

#include <string>

#include "runtime/app.h"
#include "runtime/gobject.h"

namespace paxolune {

/** The About panel's two-line name. */
inline constexpr const char* kAboutName = "禾萤\n画少，乐趣多";

/**
 * Builds the menu bar "禾萤", "视图", "窗口" and installs it as the application's menu. Services,
 * Hide, Hide Others and Show All have no counterpart on this desktop and are left out.
 */
Status setup_app_menu(App& app);

/** The menu bar's model; sections stand for the separators between groups of items. */
GRef<GMenu> build_menu_bar(const std::string& product_name);

}  // namespace paxolune
