#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "envelope.h"

namespace paxolune::service {

/// A version "1.2.3", "1.2.3-rc.1" or "v1.2.3+build": ordered by semantic versioning's precedence
/// (a pre-release comes before its release; build metadata does not count).
struct Version {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> preRelease;  // dot-separated identifiers, empty for a release
};
std::optional<Version> parseVersion(const std::string &text);
/// Negative, zero or positive as `a` comes before, at or after `b`.
int compareVersions(const Version &a, const Version &b);
bool isNewerVersion(const Version &candidate, const Version &current);

/// What is wrong with the published release (its manifest, bundle or signature): the cause, for the
/// log and the reply.
struct ReleaseProblem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The published releases: a folder holding manifest.json, the update bundles and, beside each bundle,
/// its detached signature "<bundle>.sig". manifest.json:
///   {"version": "0.2.0", "pub_date": "2026-12-01T08:00:00Z", "notes": "...",
///    "platforms": {"linux-x86_64": {"file": "paxolune-0.2.0-linux-x86_64"}}}
/// A release is offered only when its signature verifies against the release key, the key the
/// application is built to trust; the application checks again, this only keeps a bad release from
/// being offered at all.
class ReleaseShelf {
 public:
  ReleaseShelf(std::filesystem::path folder, std::string releaseKey)
      : folder_(std::move(folder)), releaseKey_(std::move(releaseKey)) {}

  /// The update answer for a running version on a target, or nothing when no newer release exists
  /// for that target. The manifest is read on every call, so a release can be published while the
  /// stand-in runs. `downloadBase` is the configured origin the bundle address starts with.
  /// Throws `Refusal` for a bad request and `ReleaseProblem` for a release that cannot be offered.
  std::optional<json> offerFor(const std::string &target, const std::string &currentVersion,
                               const std::string &downloadBase) const;

  /// The bundle file of that name, when the name is a plain file name inside the folder.
  std::optional<std::filesystem::path> bundle(const std::string &fileName) const;

  static bool isPlainFileName(const std::string &name);

 private:
  void checkSignature(const std::filesystem::path &bundle, const std::string &signature) const;

  std::filesystem::path folder_;
  std::string releaseKey_;
  // Hashing a bundle on every update check would be wasteful: remember what was checked last.
  mutable std::mutex checkedLock_;
  mutable std::string checkedFingerprint_;
};

}  // namespace paxolune::service
