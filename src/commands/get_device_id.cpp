// The identifier of this computer: derived from the machine id, or the generated fallback.
#include <fstream>
#include <sstream>

#include "src/commands/commands.h"

namespace paxolune {
namespace {

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

Result<std::string> get_device_id(const AppPaths& paths, const DeviceSources& sources) {
  if (auto text = read_file(sources.machine_id))
    if (auto id = device_id_from_machine_id(*text)) return *id;
  return fallback_device_id(paths.app_config);
}

Result<std::string> get_device_id(const AppPaths& paths) { return get_device_id(paths, DeviceSources{}); }

}  // namespace paxolune
