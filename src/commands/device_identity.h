// Device identity: a stable identifier of this computer that never exposes the machine id (only a
// SHA-256 prefix leaves the host), with a generated identifier kept in a file where there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/json.h"
#include "runtime/result.h"

namespace paxolune {

/** The first 32 hexadecimal digits of the SHA-256 of the text. */
std::string hash32(std::string_view text);

/** "px_" and hash32 of the machine id, or nothing when the file holds no machine id. */
std::optional<std::string> device_id_from_machine_id(std::string_view machine_id_file);

/** "<NAME> <VERSION_ID>" from os-release; the name alone without a version; "Linux" without a name. */
std::string os_version_from_os_release(std::string_view os_release_file);

/** "pxf_" and hash32 of "<nanoseconds>-<pid>-<user>", grouped 8-4-4-4-12. */
std::string generated_device_id(std::uint64_t nanoseconds, long pid, std::string_view user);

/** The identifier kept in `<config_dir>/device_id`, written first when missing or blank. */
Result<std::string> fallback_device_id(const std::string& config_dir);

struct DeviceInfo {
  std::string device_id;
  std::string platform;
  std::string os_version;
};

Json to_json(const DeviceInfo& info);

}  // namespace paxolune
