// Scopes: which paths and which addresses a plugin command may touch. A path or an address is
// checked once and only the checked value (CheckedPath, CheckedUrl) reaches a file or network
// call, so nothing can be used unchecked by mistake.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/app_paths.h"
#include "runtime/result.h"

namespace paxolune {

/**
 * An absolute path with symlinks and ".." resolved, which a scope admitted, and the folder of the
 * scope entry that admitted it. Files are opened beneath that folder (runtime/beneath.h), so a
 * link put into the path after the check cannot lead outside it.
 */
class CheckedPath {
 public:
  const std::string& str() const { return canonical_; }
  /** The admitting entry's folder, canonical; the path itself lies strictly below it. */
  const std::string& root() const { return root_; }
  /** The rest of the path below root(), without a leading "/"; empty only for "/" itself. */
  std::string_view beneath() const;

 private:
  friend class FileScope;
  CheckedPath(std::string canonical, std::string root) : canonical_(std::move(canonical)), root_(std::move(root)) {}
  std::string canonical_;
  std::string root_;
};

/**
 * The canonical form of a path given by the page: absolute, no NUL, nothing that would change the
 * path's folders if some other program percent-decoded it, symlinks and ".." resolved through the
 * part of the path that exists; the rest may not climb with "..".
 */
Result<std::string> canonical_path(std::string_view path);

/**
 * One pattern: a canonical folder prefix compared literally, then levels where "*" stands for any
 * run of characters within one level and a level "**" for any depth. No other character is
 * special: "?", "[" and the backslash are parts of names.
 */
class PathPattern {
 public:
  /** A configured entry: a path variable such as $APPCACHE, then levels; the variable's folder is literal. */
  static Result<PathPattern> parse(std::string_view pattern, const AppPaths& paths);
  /** Builds the pattern from a canonical literal path (a path the user picked); nothing in it is a wildcard. */
  static PathPattern exact(std::string_view canonical, bool with_everything_below);
  bool matches(std::string_view canonical) const;
  /** The folder below which a path this pattern admits is opened: its literal prefix, or that prefix's parent. */
  std::string root_for(std::string_view canonical) const;
  const std::string& text() const { return text_; }

 private:
  std::vector<std::string> levels_;
  std::size_t literal_levels_ = 0;  // leading levels compared as they stand
  std::string text_;
};

class FileScope {
 public:
  void allow(PathPattern pattern) { allow_.push_back(std::move(pattern)); }
  void deny(PathPattern pattern) { deny_.push_back(std::move(pattern)); }
  /** Denials first; then any allow entry must match the canonical path. */
  Result<CheckedPath> check(std::string_view path) const;
  bool empty() const { return allow_.empty(); }

 private:
  std::vector<PathPattern> allow_;
  std::vector<PathPattern> deny_;
};

/** An address a scope admitted, in the normalised form that is sent. */
class CheckedUrl {
 public:
  const std::string& str() const { return text_; }

 private:
  friend class UrlScope;
  explicit CheckedUrl(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

struct ParsedUrl {
  std::string scheme;  // lower case
  std::string host;    // lower case; empty for mailto: and tel:
  int port = -1;       // the effective port; -1 where the scheme has none
  std::string path;    // still percent-encoded
  std::string normalised;
};

/** Parses an absolute URL; URLs with user information are refused outright. */
Result<ParsedUrl> parse_url(std::string_view url);

// Patterns such as https://host/ followed by a star, http://127.0.0.1:10003/ and a star,
// http:// and a star (any host), or mailto: and a star.
class UrlPattern {
 public:
  static Result<UrlPattern> parse(std::string_view pattern);
  bool matches(const ParsedUrl& url) const;
  const std::string& text() const { return text_; }

 private:
  std::string scheme_;
  std::string host_;  // "*" for any host
  int port_ = -1;     // -1: any port when the host is "*", else the scheme's default
  std::string path_;  // glob where "*" also crosses "/"
  std::string text_;
};

class UrlScope {
 public:
  void allow(UrlPattern pattern) { allow_.push_back(std::move(pattern)); }
  void deny(UrlPattern pattern) { deny_.push_back(std::move(pattern)); }
  Result<CheckedUrl> check(std::string_view url) const;

 private:
  std::vector<UrlPattern> allow_;
  std::vector<UrlPattern> deny_;
};

}  // namespace paxolune
