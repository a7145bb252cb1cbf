/*
 * Turns version text into a SemVer and orders two of them by precedence. SemVer::parse cuts the
 * text at its marks and checks each piece with the small helpers, so a SemVer it returns holds
 * only well-formed parts. compare_identifier relies on that when it ranks numeric identifiers by
 * length, and is_newer joins both steps for callers that hold text.
 */
#include "runtime/update/version.h"

#include <algorithm>
#include <charconv>

namespace paxolune::update {
namespace {

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/** A numeric part: digits, no leading zero (except "0" itself), fits an unsigned long. */
std::optional<unsigned long> number(std::string_view s) {
  // "0" and "10" pass, while "", "07" and "1a" are refused.
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  unsigned long value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars reports a value too large for unsigned long as an error, so a huge number is
  // refused rather than wrapped.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Keeps empty pieces: "1..2" gives "1", "" and "2", and the callers' checks refuse the gap. The
// views point into the text of s.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool identifier_ok(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  return true;
}

int compare_identifier(const std::string& a, const std::string& b) {
  const bool a_num = all_digits(a), b_num = all_digits(b);
  if (a_num && b_num) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;  // no leading zeros: longer is larger
    return a.compare(b);
  }
  if (a_num != b_num) return a_num ? -1 : 1;  // numeric identifiers come first
  return a.compare(b);
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
  if (!text.empty() && text[0] == 'v') text.remove_prefix(1);
  // Build metadata is cut off first because it may hold a dash: in "1.0.0+a-b" the dash must not
  // start a pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto part : split(text.substr(plus + 1), '.'))
      if (!identifier_ok(part)) return std::nullopt;
    text = text.substr(0, plus);
  }
  std::string_view pre;
  // The first dash alone splits, so "1.0.0-rc-1.2" gives the core "1.0.0" and the identifiers
  // "rc-1" and "2".
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    if (pre.empty()) return std::nullopt;
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  SemVer v;
  auto major = number(core[0]), minor = number(core[1]), patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major, v.minor = *minor, v.patch = *patch;
  if (!pre.empty()) {
    for (auto part : split(pre, '.')) {
      if (!identifier_ok(part) || (all_digits(part) && !number(part))) return std::nullopt;
      v.pre_release.emplace_back(part);
    }
  }
  return v;
}

int compare(const SemVer& a, const SemVer& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  if (a.pre_release.empty() || b.pre_release.empty()) {
    if (a.pre_release.empty() == b.pre_release.empty()) return 0;
    return a.pre_release.empty() ? 1 : -1;  // the release comes after its pre-releases
  }
  const std::size_t n = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < n; ++i)
    if (int c = compare_identifier(a.pre_release[i], b.pre_release[i]); c != 0) return c < 0 ? -1 : 1;
  // All shared identifiers are equal here, and the longer list wins: "1.0.0-rc" comes before
  // "1.0.0-rc.1".
  if (a.pre_release.size() == b.pre_release.size()) return 0;
  return a.pre_release.size() < b.pre_release.size() ? -1 : 1;
}

bool is_newer(std::string_view candidate, std::string_view current) {
  auto c = SemVer::parse(candidate), r = SemVer::parse(current);
  return c && r && compare(*c, *r) > 0;
}

}  // namespace paxolune::update
