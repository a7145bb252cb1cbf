/*
 * Turns lpstat's text into printer records in one pass over its lines, then marks the default once
 * all queues are known. A queue line gives a name and free status text, which is sorted into a
 * fixed set of states; lines with neither known prefix are skipped. The JSON form is what the
 * dispatcher sends to the page.
 */
#include "src/commands/lpstat.h"

#include <optional>

#include "runtime/text.h"

namespace paxolune {
namespace {

constexpr std::string_view kDefaultPrefix = "system default destination: ";
constexpr std::string_view kPrinterPrefix = "printer ";

std::string status_of(std::string_view rest) {
  const std::string text = to_lower_ascii(rest);
  // The order of the tests decides mixed texts: "is idle. offline" gives "disabled", because the
  // words for an unusable queue are looked for first.
  if (text.find("disabled") != std::string::npos || text.find("offline") != std::string::npos) return "disabled";
  if (text.find("now printing") != std::string::npos) return "printing";
  if (text.find("idle") != std::string::npos) return "idle";
  return "unknown";
}

}  // namespace

std::vector<PrinterInfo> parse_lpstat(std::string_view output) {
  std::vector<PrinterInfo> printers;
  std::optional<std::string> default_name;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    const std::string_view line = trim(output.substr(start, end - start));
    start = end + 1;

    if (line.size() >= kDefaultPrefix.size() && line.substr(0, kDefaultPrefix.size()) == kDefaultPrefix) {
      default_name = std::string(trim(line.substr(kDefaultPrefix.size())));
      continue;
    }
    if (line.size() < 8 || line.substr(0, kPrinterPrefix.size()) != kPrinterPrefix) continue;
    const std::string_view rest = line.substr(kPrinterPrefix.size());
    const std::size_t space = rest.find(' ');
    // For "printer lab is idle." the name is "lab" and the status text "is idle."; without a
    // space, npos makes the whole rest the name and the status becomes "unknown".
    const std::string_view name = rest.substr(0, space);
    if (name.empty()) continue;
    const std::string_view status = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    printers.push_back(PrinterInfo{std::string(name), status_of(status), false});
  }
  // Marking waits until here because the default line may come after the queues it refers to.
  if (default_name)
    for (auto& printer : printers) printer.is_default = printer.name == *default_name;
  return printers;
}

Json to_json(const PrinterInfo& printer) {
  Json out = Json::object();
  out["name"] = printer.name;
  out["status"] = printer.status;
  out["is_default"] = printer.is_default;
  return out;
}

}  // namespace paxolune
