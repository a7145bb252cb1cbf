// The print queues and their states, from lpstat.
#include "runtime/subprocess.h"
#include "runtime/text.h"
#include "src/commands/commands.h"

namespace paxolune {

Result<std::vector<PrinterInfo>> list_printers() {
  auto run = run_program({"lpstat", "-p", "-d"});
  if (!run) return fail("lpstat failed: " + run.error());
  // No scheduler or no queues: the page simply has no printer to offer.
  if (!run->succeeded()) return std::vector<PrinterInfo>{};
  return parse_lpstat(lossy_utf8(run->out));
}

}  // namespace paxolune
