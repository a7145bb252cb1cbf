#include "runtime/scope.h"

#include <fnmatch.h>
#include <glib.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "runtime/gobject.h"
#include "runtime/text.h"

namespace paxolune {
namespace {

std::vector<std::string> split_levels(std::string_view path) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view level = path.substr(start, end - start);
    if (!level.empty() && level != ".") levels.emplace_back(level);
    start = end + 1;
  }
  return levels;
}

std::string join_levels(const std::vector<std::string>& levels, std::size_t count) {
  if (count == 0) return "/";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += "/" + levels[i];
  return out;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool has_percent_encoding(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '%' && is_hex(text[i + 1]) && is_hex(text[i + 2])) return true;
  return false;
}

bool is_glob(std::string_view level) { return level.find_first_of("*?[") != std::string_view::npos; }

// "*" and other globs never match a name that starts with a dot: hidden files are reached only
// where a pattern names them literally.
bool match_levels(const std::vector<std::string>& pattern, std::size_t i, const std::vector<std::string>& path,
                  std::size_t j) {
  if (i == pattern.size()) return j == path.size();
  const std::string& level = pattern[i];
  if (level == "**") {
    for (std::size_t k = j;; ++k) {
      if (match_levels(pattern, i + 1, path, k)) return true;
      if (k == path.size() || path[k].front() == '.') return false;
    }
  }
  if (j == path.size()) return false;
  const bool same = is_glob(level) ? fnmatch(level.c_str(), path[j].c_str(), FNM_PERIOD) == 0 : level == path[j];
  return same && match_levels(pattern, i + 1, path, j + 1);
}

int default_port(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return -1;
}

}  // namespace

Result<std::string> canonical_path(std::string_view path) {
  if (path.empty() || path.front() != '/') return fail("not an absolute path");
  if (path.find('\0') != std::string_view::npos) return fail("the path holds a NUL character");
  if (has_percent_encoding(path)) return fail("percent-encoded characters are not accepted in paths");

  const std::vector<std::string> levels = split_levels(path);
  std::size_t existing = levels.size();
  for (; existing > 0; --existing) {
    struct stat info;
    if (lstat(join_levels(levels, existing).c_str(), &info) == 0) break;
  }
  char* real = realpath(join_levels(levels, existing).c_str(), nullptr);
  if (!real) return fail("the path cannot be resolved");
  std::string out = take_string(real);
  for (std::size_t i = existing; i < levels.size(); ++i) {
    // Below the part that exists nothing can be resolved, so climbing is refused outright.
    if (levels[i] == "..") return fail("the path climbs with \"..\" below a missing folder");
    if (out != "/") out += "/";
    out += levels[i];
  }
  return out;
}

Result<PathPattern> PathPattern::parse(std::string_view pattern, const AppPaths& paths) {
  std::string full(pattern);
  if (!full.empty() && full.front() == '$') {
    const std::size_t slash = full.find('/');
    const std::string name = full.substr(0, slash);
    const auto folder = paths.variable(name);
    if (!folder) return fail("unknown path variable " + name + " in scope pattern " + std::string(pattern));
    full = *folder + (slash == std::string::npos ? "" : full.substr(slash));
  }
  if (full.empty() || full.front() != '/') return fail("scope pattern is not absolute: " + std::string(pattern));

  std::vector<std::string> levels = split_levels(full);
  std::size_t literal = 0;
  while (literal < levels.size() && !is_glob(levels[literal])) ++literal;
  PathPattern out;
  out.text_ = std::string(pattern);
  // The folders themselves are compared in their canonical form, like the paths checked later.
  auto prefix = canonical_path(join_levels(levels, literal));
  out.levels_ = prefix ? split_levels(*prefix) : std::vector<std::string>(levels.begin(), levels.begin() + literal);
  out.levels_.insert(out.levels_.end(), levels.begin() + literal, levels.end());
  return out;
}

PathPattern PathPattern::exact(std::string_view canonical, bool with_everything_below) {
  PathPattern out;
  out.text_ = std::string(canonical) + (with_everything_below ? "/**" : "");
  out.levels_ = split_levels(canonical);
  if (with_everything_below) out.levels_.push_back("**");
  return out;
}

bool PathPattern::matches(std::string_view canonical) const {
  return match_levels(levels_, 0, split_levels(canonical), 0);
}

Result<CheckedPath> FileScope::check(std::string_view path) const {
  auto canonical = canonical_path(path);
  if (!canonical) return fail("forbidden path: " + std::string(path) + " (" + canonical.error() + ")");
  for (const auto& pattern : deny_)
    if (pattern.matches(*canonical)) return fail("forbidden path: " + std::string(path) + " (denied by the file scope)");
  for (const auto& pattern : allow_)
    if (pattern.matches(*canonical)) return CheckedPath(std::move(*canonical));
  return fail("forbidden path: " + std::string(path) + " (outside the file scope)");
}

Result<ParsedUrl> parse_url(std::string_view url) {
  GErrorSlot error;
  GUri* parsed = g_uri_parse(std::string(url).c_str(), G_URI_FLAGS_ENCODED, error.out());
  if (!parsed) return fail("not a valid absolute URL: " + error.message());
  ParsedUrl out;
  out.scheme = to_lower_ascii(g_uri_get_scheme(parsed));
  const char* userinfo = g_uri_get_userinfo(parsed);
  const char* host = g_uri_get_host(parsed);
  out.host = host ? to_lower_ascii(host) : "";
  out.port = g_uri_get_port(parsed) == -1 ? default_port(out.scheme) : g_uri_get_port(parsed);
  out.path = g_uri_get_path(parsed);
  out.normalised = take_string(g_uri_to_string(parsed));
  g_uri_unref(parsed);
  if (userinfo) return fail("URLs carrying user information are not accepted");
  if ((out.scheme == "http" || out.scheme == "https") && out.host.empty()) return fail("the URL names no host");
  if (out.path.empty() && !out.host.empty()) out.path = "/";
  return out;
}

Result<UrlPattern> UrlPattern::parse(std::string_view pattern) {
  UrlPattern out;
  out.text_ = std::string(pattern);
  const std::size_t colon = pattern.find(':');
  if (colon == std::string_view::npos || colon == 0) return fail("scope pattern has no scheme: " + out.text_);
  out.scheme_ = to_lower_ascii(pattern.substr(0, colon));
  std::string_view rest = pattern.substr(colon + 1);
  if (rest.substr(0, 2) != "//") {
    out.host_ = "*";
    out.path_ = std::string(rest);
    return out;
  }
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  out.path_ = slash == std::string_view::npos ? "*" : std::string(rest.substr(slash));
  if (authority == "*") {
    out.host_ = "*";
    return out;
  }
  const std::size_t port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    const std::string port(authority.substr(port_colon + 1));
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5)
      return fail("scope pattern has a bad port: " + out.text_);
    out.port_ = std::atoi(port.c_str());
    out.host_ = to_lower_ascii(authority.substr(0, port_colon));
  } else {
    out.host_ = to_lower_ascii(authority);
    out.port_ = default_port(out.scheme_);
  }
  if (out.host_.empty()) return fail("scope pattern names no host: " + out.text_);
  return out;
}

bool UrlPattern::matches(const ParsedUrl& url) const {
  if (url.scheme != scheme_) return false;
  if (host_ != "*") {
    if (url.host != host_ || url.port != port_) return false;
  }
  if (path_ == "*") return true;
  return fnmatch(path_.c_str(), url.path.c_str(), 0) == 0;
}

Result<CheckedUrl> UrlScope::check(std::string_view url) const {
  auto parsed = parse_url(url);
  if (!parsed) return fail("url not allowed on the configured scope: " + std::string(url) + " (" + parsed.error() + ")");
  for (const auto& pattern : deny_)
    if (pattern.matches(*parsed)) return fail("url not allowed on the configured scope: " + std::string(url));
  for (const auto& pattern : allow_)
    if (pattern.matches(*parsed)) return CheckedUrl(parsed->normalised);
  return fail("url not allowed on the configured scope: " + std::string(url));
}

}  // namespace paxolune
