// The application's own commands, callable from the page without a grant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/app_paths.h"
#include "runtime/result.h"
#include "src/commands/device_identity.h"
#include "src/commands/lpstat.h"

namespace paxolune {

class App;

std::string greet(const std::string& name);
Result<std::string> print_pdf(const std::string& path, const std::optional<std::string>& printer);
/** `printer`: the printer the dialog starts on; empty for the system's default. */
Result<std::string> print_pdf_native_dialog(App& app, const std::string& path, const std::string& printer = {});
Result<std::string> open_pdf_external(const AppPaths& paths, const std::string& path);
Result<std::vector<PrinterInfo>> list_printers();
Result<std::string> get_device_id(const AppPaths& paths);
Result<DeviceInfo> get_device_info(const AppPaths& paths);

/** Where the machine id and the system description are read; tests point them elsewhere. */
struct DeviceSources {
  std::string machine_id = "/etc/machine-id";
  std::vector<std::string> os_release = {"/etc/os-release", "/usr/lib/os-release"};
};
Result<std::string> get_device_id(const AppPaths& paths, const DeviceSources& sources);
Result<DeviceInfo> get_device_info(const AppPaths& paths, const DeviceSources& sources);

}  // namespace paxolune
