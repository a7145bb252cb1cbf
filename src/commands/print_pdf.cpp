// Sends a PDF straight to a CUPS queue with lp.
#include "runtime/subprocess.h"
#include "runtime/text.h"
#include "src/commands/commands.h"

namespace paxolune {

Result<std::string> print_pdf(const std::string& path, const std::optional<std::string>& printer) {
  log_line("[print_pdf] path=" + path + " printer=" + (printer ? "Some(" + quote_text(*printer) + ")" : "None"));
  // A NUL would end the argument early and lp would print whatever file the text before it names.
  if (path.find('\0') != std::string::npos) return fail("print refused: the path holds a NUL character");
  if (printer && printer->find('\0') != std::string::npos)
    return fail("print refused: the printer name holds a NUL character");
  std::vector<std::string> argv{"lp"};
  if (printer) argv.insert(argv.end(), {"-d", *printer});
  // "--" keeps a path that starts with "-" from being read as an option.
  argv.insert(argv.end(), {"--", path});
  auto run = run_program(argv);
  if (!run) return fail("lp spawn failed: " + run.error());
  if (!run->succeeded()) return fail("lp exit code=" + run->exit_code_text() + ": " + lossy_utf8(run->err));
  const std::string out(trim(lossy_utf8(run->out)));
  log_line("[print_pdf] lp stdout=" + out);
  return out;
}

}  // namespace paxolune
