// The device as the service registers it: identifier, platform and system version.
#include <fstream>
#include <sstream>

#include "src/commands/commands.h"

namespace paxolune {

// An identifier is required, so its failure ends the call, while the system version is optional
// and stays "Linux" when no listed file opens.
Result<DeviceInfo> get_device_info(const AppPaths& paths, const DeviceSources& sources) {
  auto id = get_device_id(paths, sources);
  if (!id) return id.failure();
  std::string os_version = "Linux";
  // The first file that opens settles the version; later files are only a substitute for ones that
  // cannot be opened.
  for (const auto& file : sources.os_release) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::ostringstream content;
    content << in.rdbuf();
    os_version = os_version_from_os_release(content.str());
    break;
  }
  return DeviceInfo{*id, "linux", os_version};
}

Result<DeviceInfo> get_device_info(const AppPaths& paths) { return get_device_info(paths, DeviceSources{}); }

}  // namespace paxolune
