/*
 * Decides whether a window may call a command and whether a path or URL lies within the scopes
 * granted to it. build turns the compiled grants into lookup tables once, and the first bad entry
 * fails the whole build. grant then yields a scope id, which check_url takes to pick its scope.
 * Those tables stay fixed; only the picked paths grow while the program runs, so they alone sit
 * behind a lock.
 */
#include "runtime/authority.h"

#include <fnmatch.h>

namespace paxolune {

// The mutex cannot be moved, so each object keeps its own. A move takes no lock and has to be over
// before other threads use either object.
Authority::Authority(Authority&& other) noexcept
    : grants_(std::move(other.grants_)),
      file_scopes_(std::move(other.file_scopes_)),
      url_scopes_(std::move(other.url_scopes_)),
      command_scopes_(std::move(other.command_scopes_)),
      picked_(std::move(other.picked_)) {}

Authority& Authority::operator=(Authority&& other) noexcept {
  grants_ = std::move(other.grants_);
  file_scopes_ = std::move(other.file_scopes_);
  url_scopes_ = std::move(other.url_scopes_);
  command_scopes_ = std::move(other.command_scopes_);
  picked_ = std::move(other.picked_);
  return *this;
}

Result<Authority> Authority::build(const CompiledContext& compiled, const AppPaths& paths) {
  Authority authority;
  for (const CompiledGrant& grant : compiled.grants) {
    const std::string_view key = grant.key;
    // For example "plugin:fs|read" passes, while "fs|read" and "plugin:fs" end the build.
    if (key.rfind("plugin:", 0) != 0 || key.find('|') == std::string_view::npos)
      return fail("grant for a malformed command key: " + std::string(key));
    const std::string_view pattern = grant.window_pattern;
    // A window pattern is a label glob; labels are plain words.
    if (pattern.empty() || pattern.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_/:*?") !=
                               std::string_view::npos)
      return fail("invalid window pattern \"" + std::string(pattern) + "\" for " + std::string(key));
    // A key may hold several rows, one for each window pattern; rows of equal key keep their
    // insertion order, on which grant relies.
    authority.grants_.emplace(std::string(key), GrantRow{std::string(pattern), grant.scope_id});
  }
  for (const CompiledScopeEntry& entry : compiled.scopes) {
    if (entry.kind == ScopeKind::path) {
      auto pattern = PathPattern::parse(entry.pattern, paths);
      if (!pattern) return pattern.failure();
      auto& scope = authority.file_scopes_[entry.plugin];
      entry.deny ? scope.deny(std::move(*pattern)) : scope.allow(std::move(*pattern));
    } else {
      auto pattern = UrlPattern::parse(entry.pattern);
      if (!pattern) return pattern.failure();
      auto& scope = entry.scope_id > 0 ? authority.command_scopes_[entry.scope_id] : authority.url_scopes_[entry.plugin];
      entry.deny ? scope.deny(std::move(*pattern)) : scope.allow(std::move(*pattern));
    }
  }
  return authority;
}

// The first row whose glob matches the label decides, so with overlapping patterns the earlier
// grant supplies the scope id.
std::optional<int> Authority::grant(std::string_view key, std::string_view window_label) const {
  const auto [first, last] = grants_.equal_range(key);
  const std::string label(window_label);
  for (auto it = first; it != last; ++it)
    if (fnmatch(it->second.window_pattern.c_str(), label.c_str(), 0) == 0) return it->second.scope_id;
  return std::nullopt;
}

// The plugin's own scope is asked first, then the picked paths, which count for every plugin. If
// both refuse, the plugin scope's reason is reported.
Result<CheckedPath> Authority::check_path(std::string_view plugin, std::string_view path) const {
  std::optional<Failure> refusal;
  if (auto it = file_scopes_.find(plugin); it != file_scopes_.end()) {
    auto checked = it->second.check(path);
    if (checked) return checked;
    refusal = checked.failure();
  }
  std::lock_guard lock(picked_lock_);
  auto picked = picked_.check(path);
  if (picked) return picked;
  return refusal ? *refusal : picked.failure();
}

Result<CheckedUrl> Authority::check_url(std::string_view plugin, int scope_id, std::string_view url) const {
  // An unknown command scope id is refused and does not fall back to the plugin's global scope.
  if (scope_id > 0) {
    auto it = command_scopes_.find(scope_id);
    if (it != command_scopes_.end()) return it->second.check(url);
  } else if (auto it = url_scopes_.find(plugin); it != url_scopes_.end()) {
    return it->second.check(url);
  }
  return fail("url not allowed on the configured scope: " + std::string(url) + " (no scope applies)");
}

// A path that has no canonical form is dropped silently, so later checks refuse it as before.
void Authority::admit_picked(std::string_view path, bool folder) {
  auto canonical = canonical_path(path);
  if (!canonical) return;
  std::lock_guard lock(picked_lock_);
  picked_.allow(PathPattern::exact(*canonical, folder));
  if (folder) picked_.allow(PathPattern::exact(*canonical, false));
}

}  // namespace paxolune
