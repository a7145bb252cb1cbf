#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "envelope.h"

namespace paxolune::service {

/// A dotted version "1.2.3" (a "-suffix" is ignored for ordering), compared part by part.
std::optional<std::vector<long>> parseVersion(const std::string &text);
bool isNewerVersion(const std::vector<long> &candidate, const std::vector<long> &current);

/// The published releases: a folder holding manifest.json, the update bundles and, beside each bundle,
/// its detached signature "<bundle>.sig". manifest.json:
///   {"version": "0.2.0", "pub_date": "2026-12-01T08:00:00Z", "notes": "...",
///    "platforms": {"linux-x86_64": {"file": "paxolune-0.2.0-linux-x86_64"}}}
class ReleaseShelf {
 public:
  explicit ReleaseShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// The update answer for a running version on a target, or nothing when no newer release exists
  /// for that target. The manifest is read on every call, so a release can be published while the
  /// stand-in runs. `downloadBase` is the origin the bundle address starts with.
  std::optional<json> offerFor(const std::string &target, const std::string &currentVersion,
                               const std::string &downloadBase) const;

  /// The bundle file of that name, when the name is a plain file name inside the folder.
  std::optional<std::filesystem::path> bundle(const std::string &fileName) const;

  static bool isPlainFileName(const std::string &name);

 private:
  std::filesystem::path folder_;
};

}  // namespace paxolune::service
