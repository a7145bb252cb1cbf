// Reading the print queues out of `lpstat -p -d` (run in the C locale, so the words are English).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/json.h"

namespace paxolune {

struct PrinterInfo {
  std::string name;
  std::string status;  // "idle", "printing", "disabled" or "unknown"
  bool is_default = false;
};

/** The queues in the order lpstat lists them, the default destination marked. */
std::vector<PrinterInfo> parse_lpstat(std::string_view output);

Json to_json(const PrinterInfo& printer);

}  // namespace paxolune
