// Puts a new executable in place of the running one without a moment where the path holds a partial
// file: the bytes go into a fresh file in the same folder, made executable and flushed to disk, which
// is then renamed over the old one (atomic on one file system). Any failure removes the fresh file
// and leaves the old executable as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <span>

#include "runtime/result.h"

namespace paxolune::update {

Status install_executable(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

/**
 * Removes what an install that never finished left beside the executable (a process killed between
 * writing the fresh file and renaming it): only files of our own naming (".<name>.update-XXXXXX"),
 * only regular files (never through a link) owned by this user. Answers how many were removed.
 */
int remove_install_leftovers(const std::filesystem::path& target);

/**
 * Whether the system's package manager installed this file (it is listed in one of dpkg's file
 * lists). Such a file is updated through the package manager, never replaced by the application.
 */
bool owned_by_package_manager(const std::filesystem::path& target,
                              const std::filesystem::path& dpkg_info = "/var/lib/dpkg/info");

/**
 * Why this executable cannot update itself in place, or nothing when it can: a package-managed
 * file, or a file or folder this user cannot write.
 */
std::optional<std::string> why_not_replaceable(const std::filesystem::path& target,
                                               const std::filesystem::path& dpkg_info = "/var/lib/dpkg/info");

}  // namespace paxolune::update
