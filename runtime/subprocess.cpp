#include "runtime/subprocess.h"

#include <glib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/gobject.h"

namespace paxolune {
namespace {

/** An anonymous file that takes one output stream of the program. */
class Capture {
 public:
  explicit Capture(const char* name) : fd_(memfd_create(name, MFD_CLOEXEC)) {}
  ~Capture() {
    if (fd_ >= 0) close(fd_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  int fd() const { return fd_; }

  std::string read_all() const {
    std::string out;
    if (lseek(fd_, 0, SEEK_SET) != 0) return out;
    char chunk[16 * 1024];
    for (;;) {
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      out.append(chunk, static_cast<std::size_t>(got));
    }
    return out;
  }

 private:
  int fd_;
};

}  // namespace

std::string ProgramRun::exit_code_text() const {
  return exit_code ? "Some(" + std::to_string(*exit_code) + ")" : "None";
}

Result<ProgramRun> run_program(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) {
    // The program would see the argument cut at the NUL: a different argument from the one given.
    if (a.find('\0') != std::string::npos) return fail("an argument holds a NUL character");
    args.push_back(const_cast<char*>(a.c_str()));
  }
  if (argv.empty()) return fail("no program to run");
  args.push_back(nullptr);

  // The streams go to files rather than pipes: a program such as xdg-open may start a viewer that
  // inherits them and lives on, and the command must end when the program itself has ended, not
  // when the viewer is closed.
  Capture out("paxolune-stdout"), err("paxolune-stderr");
  if (out.fd() < 0 || err.fd() < 0) return fail(std::string("cannot capture the output: ") + std::strerror(errno));

  char** env = g_environ_setenv(g_get_environ(), "LC_ALL", "C", TRUE);
  GPid pid = 0;
  GErrorSlot error;
  const gboolean started =
      g_spawn_async_with_fds(nullptr, args.data(), env, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                             nullptr, nullptr, &pid, -1, out.fd(), err.fd(), error.out());
  g_strfreev(env);
  if (!started) return fail(error.message());

  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) return fail(std::string("waiting for ") + argv.front() + " failed: " + std::strerror(errno));
  }
  g_spawn_close_pid(pid);

  ProgramRun run;
  run.out = out.read_all();
  run.err = err.read_all();
  if (WIFEXITED(wait_status)) run.exit_code = WEXITSTATUS(wait_status);
  return run;
}

}  // namespace paxolune
