#include "runtime/scope.h"

#include <fnmatch.h>
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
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

int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && is_hex(text[i + 1]) && is_hex(text[i + 2])) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool is_dot_level(std::string_view level) { return level == "." || level == ".."; }

// Percent signs in paths.
//
// A path is never percent-decoded here: "%ad" in a name is the three characters it shows, and a
// real file may well be called "rate 5%ad.pdf" or "100%25 done.pdf". Such names are admitted and
// reach the file they name. Only a program further on that does decode (a viewer handed the
// path as a URI, a spooler) could read another path out of them, so a path is refused exactly
// when decoding it, once or again and again, would change which folders it walks through:
//   - a NUL appears (the name would be cut there),
//   - a "/" appears (a new level, as in "..%2Fx"),
//   - a level turns into "." or ".." (as in "%2e%2e", or "%252e%252e" decoded twice).
// Any other escape decodes to an ordinary character of the same name, and is left alone.
bool could_decode_into_another_path(std::string_view path) {
  std::string current(path);
  for (int round = 0; round < 8; ++round) {
    if (current.find('%') == std::string::npos) return false;
    const std::string decoded = percent_decoded(current);
    if (decoded == current) return false;
    if (decoded.find('\0') != std::string::npos) return true;
    if (std::count(decoded.begin(), decoded.end(), '/') != std::count(current.begin(), current.end(), '/')) return true;
    // Same number of levels: compare them pairwise.
    std::size_t a = 0, b = 0;
    while (a <= current.size() && b <= decoded.size()) {
      const std::size_t a_end = std::min(current.find('/', a), current.size());
      const std::size_t b_end = std::min(decoded.find('/', b), decoded.size());
      const std::string_view before = std::string_view(current).substr(a, a_end - a);
      const std::string_view after = std::string_view(decoded).substr(b, b_end - b);
      if (is_dot_level(after) && !is_dot_level(before)) return true;
      a = a_end + 1;
      b = b_end + 1;
    }
    current = decoded;
  }
  // Still decoding after this many rounds: nothing a real name needs.
  return true;
}

// "*" matches any run of characters within one level; every other character only itself. A
// leading dot must be matched literally, so hidden files are reached only where a pattern names them.
bool star_match(std::string_view pattern, std::string_view name) {
  if (!name.empty() && name.front() == '.' && (pattern.empty() || pattern.front() != '.')) return false;
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool is_wildcard_level(std::string_view level) { return level.find('*') != std::string_view::npos; }

bool match_levels(const std::vector<std::string>& pattern, std::size_t literal, std::size_t i,
                  const std::vector<std::string>& path, std::size_t j) {
  if (i == pattern.size()) return j == path.size();
  const std::string& level = pattern[i];
  if (i < literal || !is_wildcard_level(level))
    return j < path.size() && level == path[j] && match_levels(pattern, literal, i + 1, path, j + 1);
  if (level == "**") {
    for (std::size_t k = j;; ++k) {
      if (match_levels(pattern, literal, i + 1, path, k)) return true;
      if (k == path.size() || path[k].front() == '.') return false;
    }
  }
  return j < path.size() && star_match(level, path[j]) && match_levels(pattern, literal, i + 1, path, j + 1);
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
  if (could_decode_into_another_path(path))
    return fail("the path holds percent escapes that would name other folders if decoded");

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
  std::string folder;  // the folder behind a leading variable, compared literally whatever it holds
  std::string_view rest = pattern;
  if (!pattern.empty() && pattern.front() == '$') {
    const std::size_t slash = pattern.find('/');
    const std::string name(pattern.substr(0, slash));
    const auto resolved = paths.variable(name);
    if (!resolved) return fail("unknown path variable " + name + " in scope pattern " + std::string(pattern));
    folder = *resolved;
    rest = slash == std::string_view::npos ? std::string_view() : pattern.substr(slash);
    if (folder.empty() || folder.front() != '/') return fail("scope pattern is not absolute: " + std::string(pattern));
  } else if (pattern.empty() || pattern.front() != '/') {
    return fail("scope pattern is not absolute: " + std::string(pattern));
  }

  const std::vector<std::string> folder_levels = split_levels(folder);
  const std::vector<std::string> rest_levels = split_levels(rest);
  std::vector<std::string> literal_levels = folder_levels;
  std::size_t first_wildcard = 0;
  while (first_wildcard < rest_levels.size() && !is_wildcard_level(rest_levels[first_wildcard]))
    literal_levels.push_back(rest_levels[first_wildcard++]);

  PathPattern out;
  out.text_ = std::string(pattern);
  // The folders themselves are compared in their canonical form, like the paths checked later.
  auto prefix = canonical_path(join_levels(literal_levels, literal_levels.size()));
  out.levels_ = prefix ? split_levels(*prefix) : literal_levels;
  out.literal_levels_ = out.levels_.size();
  out.levels_.insert(out.levels_.end(), rest_levels.begin() + first_wildcard, rest_levels.end());
  return out;
}

PathPattern PathPattern::exact(std::string_view canonical, bool with_everything_below) {
  PathPattern out;
  out.text_ = std::string(canonical) + (with_everything_below ? "/**" : "");
  out.levels_ = split_levels(canonical);
  out.literal_levels_ = out.levels_.size();
  if (with_everything_below) out.levels_.push_back("**");
  return out;
}

bool PathPattern::matches(std::string_view canonical) const {
  return match_levels(levels_, literal_levels_, 0, split_levels(canonical), 0);
}

std::string PathPattern::root_for(std::string_view canonical) const {
  const std::vector<std::string> levels = split_levels(canonical);
  std::size_t count = std::min(literal_levels_, levels.size());
  if (count == levels.size() && count > 0) --count;
  return join_levels(levels, count);
}

std::string_view CheckedPath::beneath() const {
  std::string_view rest(canonical_);
  rest.remove_prefix(std::min(root_.size(), rest.size()));
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  return rest;
}

Result<CheckedPath> FileScope::check(std::string_view path) const {
  auto canonical = canonical_path(path);
  if (!canonical) return fail("forbidden path: " + std::string(path) + " (" + canonical.error() + ")");
  for (const auto& pattern : deny_)
    if (pattern.matches(*canonical)) return fail("forbidden path: " + std::string(path) + " (denied by the file scope)");
  for (const auto& pattern : allow_)
    if (pattern.matches(*canonical)) {
      std::string root = pattern.root_for(*canonical);
      return CheckedPath(std::move(*canonical), std::move(root));
    }
  return fail("forbidden path: " + std::string(path) + " (outside the file scope)");
}

Result<ParsedUrl> parse_url(std::string_view url) {
  // GLib reads up to the first NUL: the rest would silently vanish from the address checked.
  if (url.find('\0') != std::string_view::npos) return fail("the URL holds a NUL character");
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
  // Removing dot segments can leave a path that begins with "//" and no host ("mailto:a/..//b"),
  // which GLib cannot write back: there is then no address to send, only an empty text.
  const bool writable = host != nullptr || out.path.rfind("//", 0) != 0;
  out.normalised = writable ? take_string(g_uri_to_string(parsed)) : std::string();
  g_uri_unref(parsed);
  if (userinfo) return fail("URLs carrying user information are not accepted");
  if (out.normalised.empty()) return fail("the URL has no normal form (a path starting with \"//\" and no host)");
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
