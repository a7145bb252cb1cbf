/*
 * Works out the user's folders as plain path strings and looks them up by name. Nothing here
 * creates a folder or checks that it exists.
 */
#include "runtime/app_paths.h"

#include <glib.h>

namespace paxolune {
namespace {

std::string join(const std::string& base, std::string_view name) { return base + "/" + std::string(name); }

// GLib returns null when the user has no such folder configured; the fallback then goes under
// home, as in "/home/user/Downloads".
std::string user_folder(GUserDirectory which, const std::string& home, const char* fallback) {
  const char* dir = g_get_user_special_dir(which);
  return dir ? std::string(dir) : join(home, fallback);
}

}  // namespace

AppPaths AppPaths::for_identifier(std::string_view identifier) {
  AppPaths p;
  p.home = g_get_home_dir();
  p.app_config = join(g_get_user_config_dir(), identifier);
  p.app_data = join(g_get_user_data_dir(), identifier);
  // XDG has one data folder per user, so both names lead to the same place.
  p.app_local_data = p.app_data;
  p.app_cache = join(g_get_user_cache_dir(), identifier);
  p.app_log = join(p.app_data, "logs");
  p.temp = g_get_tmp_dir();
  p.download = user_folder(G_USER_DIRECTORY_DOWNLOAD, p.home, "Downloads");
  p.document = user_folder(G_USER_DIRECTORY_DOCUMENTS, p.home, "Documents");
  p.desktop = user_folder(G_USER_DIRECTORY_DESKTOP, p.home, "Desktop");
  return p;
}

// The whole name must match, dollar sign and case included: "$APPDATA/x" gives nothing, so a
// caller has to split off the variable first.
std::optional<std::string> AppPaths::variable(std::string_view name) const {
  if (name == "$APPCONFIG") return app_config;
  if (name == "$APPDATA") return app_data;
  if (name == "$APPLOCALDATA") return app_local_data;
  if (name == "$APPCACHE") return app_cache;
  if (name == "$APPLOG") return app_log;
  if (name == "$TEMP") return temp;
  if (name == "$DOWNLOAD") return download;
  if (name == "$DOCUMENT") return document;
  if (name == "$DESKTOP") return desktop;
  if (name == "$HOME") return home;
  return std::nullopt;
}

// Covers the same fields as variable(); a new folder has to be added to both lists to be found
// under both kinds of name.
std::optional<std::string> AppPaths::directory(std::string_view name) const {
  if (name == "appConfig") return app_config;
  if (name == "appData") return app_data;
  if (name == "appLocalData") return app_local_data;
  if (name == "appCache") return app_cache;
  if (name == "appLog") return app_log;
  if (name == "temp") return temp;
  if (name == "download") return download;
  if (name == "document") return document;
  if (name == "desktop") return desktop;
  if (name == "home") return home;
  return std::nullopt;
}

}  // namespace paxolune
