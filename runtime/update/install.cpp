#include "runtime/update/install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace paxolune::update {
namespace {

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

/** Closes the descriptor and removes the file unless it was handed over. */
struct FreshFile {
  int fd = -1;
  std::string path;
  bool kept = false;
  ~FreshFile() {
    if (fd >= 0) ::close(fd);
    if (!kept && !path.empty()) ::unlink(path.c_str());
  }
};

}  // namespace

Status install_executable(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  struct stat old_state {};
  if (::stat(target.c_str(), &old_state) != 0) return fail(system_error("cannot install over " + target.string()));
  if (!S_ISREG(old_state.st_mode)) return fail("cannot install over " + target.string() + ": not a regular file");
  if (bytes.empty()) return fail("cannot install an empty update");

  const std::filesystem::path folder = target.parent_path();
  FreshFile fresh;
  std::string pattern = (folder / ("." + target.filename().string() + ".update-XXXXXX")).string();
  fresh.fd = ::mkstemp(pattern.data());
  if (fresh.fd < 0) return fail(system_error("cannot write the update into " + folder.string()));
  fresh.path = pattern;

  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fresh.fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(system_error("cannot write the update into " + folder.string()));
    }
    written += static_cast<std::size_t>(n);
  }
  // The old executable's permissions, and at least executable by its owner.
  const mode_t mode = (old_state.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) | S_IRUSR | S_IXUSR;
  if (::fchmod(fresh.fd, mode) != 0) return fail(system_error("cannot make the update executable"));
  if (::fsync(fresh.fd) != 0) return fail(system_error("cannot flush the update to disk"));
  if (::close(fresh.fd) != 0) {
    fresh.fd = -1;
    return fail(system_error("cannot write the update into " + folder.string()));
  }
  fresh.fd = -1;
  if (::rename(fresh.path.c_str(), target.c_str()) != 0)
    return fail(system_error("cannot replace " + target.string()));
  fresh.kept = true;
  // Make the rename itself durable; failing here changes nothing already done.
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return done();
}

}  // namespace paxolune::update
