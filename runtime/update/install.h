// Puts a new executable in place of the running one without a moment where the path holds a partial
// file: the bytes go into a fresh file in the same folder, made executable and flushed to disk, which
// is then renamed over the old one (atomic on one file system). Any failure removes the fresh file
// and leaves the old executable as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "runtime/result.h"

namespace paxolune::update {

Status install_executable(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace paxolune::update
