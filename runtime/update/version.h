// Semantic versions as releases name them ("0.2.0", "1.0.0-rc.1", "v1.2.3+build.5"), ordered by
// semantic-version precedence: a pre-release comes before its release, build metadata is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paxolune::update {

struct SemVer {
  unsigned long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers, empty for a release

  static std::optional<SemVer> parse(std::string_view text);
};

/** Negative, zero or positive as `a` comes before, equals or comes after `b`. */
int compare(const SemVer& a, const SemVer& b);

/** True when `candidate` is a later version than `current`; false when either does not parse. */
bool is_newer(std::string_view candidate, std::string_view current);

}  // namespace paxolune::update
