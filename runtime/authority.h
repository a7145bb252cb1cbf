// The permission authority: which plugin commands the page of a window may call, and the scopes
// those commands receive. Built once from the compiled-in grants; deny by default.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/compiled_context.h"
#include "runtime/result.h"
#include "runtime/scope.h"

namespace paxolune {

class Authority {
 public:
  static Result<Authority> build(const CompiledContext& compiled, const AppPaths& paths);

  /**
   * The command scope of a granted command (0 when it has none), or nothing when the command key
   * is not granted to that window. Only pages of our own origin are ever asked about.
   */
  std::optional<int> grant(std::string_view key, std::string_view window_label) const;

  /** Checks a path against the plugin's global file scope and the paths picked in dialogs. */
  Result<CheckedPath> check_path(std::string_view plugin, std::string_view path) const;
  /** Checks a URL against a command scope (id > 0) or the plugin's global scope (id 0). */
  Result<CheckedUrl> check_url(std::string_view plugin, int scope_id, std::string_view url) const;

  /** A file or folder the user picked in a dialog joins the file scope for the rest of the run. */
  void admit_picked(std::string_view path, bool folder);

  Authority(Authority&&) noexcept;
  Authority& operator=(Authority&&) noexcept;
  Authority() = default;

 private:
  struct GrantRow {
    std::string window_pattern;
    int scope_id;
  };
  std::multimap<std::string, GrantRow, std::less<>> grants_;
  std::map<std::string, FileScope, std::less<>> file_scopes_;   // by plugin
  std::map<std::string, UrlScope, std::less<>> url_scopes_;     // by plugin (global scopes)
  std::map<int, UrlScope> command_scopes_;
  FileScope picked_;
  mutable std::mutex picked_lock_;
};

}  // namespace paxolune
