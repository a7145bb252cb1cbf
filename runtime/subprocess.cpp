#include "runtime/subprocess.h"

#include <glib.h>
#include <sys/wait.h>

#include "runtime/gobject.h"

namespace paxolune {

std::string ProgramRun::exit_code_text() const {
  return exit_code ? "Some(" + std::to_string(*exit_code) + ")" : "None";
}

Result<ProgramRun> run_program(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  char** env = g_environ_setenv(g_get_environ(), "LC_ALL", "C", TRUE);

  char* out = nullptr;
  char* err = nullptr;
  int wait_status = 0;
  GErrorSlot error;
  const gboolean started = g_spawn_sync(nullptr, args.data(), env, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err,
                                        &wait_status, error.out());
  g_strfreev(env);
  if (!started) return fail(error.message());

  ProgramRun run;
  run.out = take_string(out);
  run.err = take_string(err);
  if (WIFEXITED(wait_status)) run.exit_code = WEXITSTATUS(wait_status);
  return run;
}

}  // namespace paxolune
