// The per-user folders of the application (named after its identifier) and of the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace paxolune {

struct AppPaths {
  std::string app_config;
  std::string app_data;
  std::string app_local_data;
  std::string app_cache;
  std::string app_log;
  std::string temp;
  std::string download;
  std::string document;
  std::string desktop;
  std::string home;

  /** Resolves the XDG folders of this user for the identifier. */
  static AppPaths for_identifier(std::string_view identifier);

  /** The folder behind a scope variable such as "$APPCACHE", or nothing for an unknown name. */
  std::optional<std::string> variable(std::string_view name) const;
  /** The folder behind a page-side name such as "appCache", or nothing for an unknown name. */
  std::optional<std::string> directory(std::string_view name) const;
};

}  // namespace paxolune
