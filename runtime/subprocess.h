// Runs an external program to completion with both output streams captured, in the C locale so
// that what it prints can be parsed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace paxolune {

struct ProgramRun {
  std::optional<int> exit_code;  // nothing when a signal ended it
  std::string out;
  std::string err;
  bool succeeded() const { return exit_code == 0; }
  /** "Some(n)" for an exit status, "None" when a signal ended the program. */
  std::string exit_code_text() const;
};

/** The run, or the system's reason why the program could not be started. */
Result<ProgramRun> run_program(const std::vector<std::string>& argv);

}  // namespace paxolune
