// The lpstat reader on any output, read the way list_printers reads it: whatever the bytes,
// the queues come back as names without spaces, known states, and at most the named default.
#include <set>
#include <string>

#include "runtime/text.h"
#include "src/commands/lpstat.h"
#include "tests/fuzz/fuzz_check.h"

using namespace paxolune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<PrinterInfo> printers = parse_lpstat(lossy_utf8(fuzz_text(data, size)));
  const std::set<std::string> states{"idle", "printing", "disabled", "unknown"};
  Json list = Json::array();
  std::set<std::string> defaults;
  for (const auto& printer : printers) {
    FUZZ_CHECK(!printer.name.empty(), "a queue has a name");
    FUZZ_CHECK(printer.name.find_first_of(" \n") == std::string::npos, "a queue name is one word");
    FUZZ_CHECK(states.count(printer.status) == 1, "a queue is in a known state");
    if (printer.is_default) defaults.insert(printer.name);
    list.push_back(to_json(printer));
  }
  FUZZ_CHECK(defaults.size() <= 1, "one default destination at most");
  // The page receives the list as JSON text.
  (void)list.dump();
  return 0;
}
