/*
 * Swaps a new executable in for an old one, and answers whether that is possible at all. An
 * install writes a temporary file next to the target and renames it into place; on an early return
 * a guard object cleans up. A process killed midway skips that cleanup, so a separate sweep finds
 * such files by name, and the naming in both functions must stay in step.
 */
#include "runtime/update/install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <fstream>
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
  // mkstemp has filled in the X's by now. Setting the path only after success keeps the destructor
  // from unlinking a name this call never created.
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
  // mkstemp creates the file as 0600, so the mode is set explicitly. An old mode of 04755 becomes
  // 0755, and 0644 becomes 0744.
  if (::fchmod(fresh.fd, mode) != 0) return fail(system_error("cannot make the update executable"));
  // Flushed before the rename; otherwise a power loss could leave the target's name on a file
  // whose data never reached the disk.
  if (::fsync(fresh.fd) != 0) return fail(system_error("cannot flush the update to disk"));
  if (::close(fresh.fd) != 0) {
    // Linux releases the descriptor even when close fails, so the destructor must not close it
    // again: the number may already belong to another file.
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

int remove_install_leftovers(const std::filesystem::path& target) {
  const std::string prefix = "." + target.filename().string() + ".update-";
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  // On success the listing owns `dir` and closedir closes it; only the failure path closes it by
  // hand.
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    ::close(dir);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    // mkstemp's six characters, nothing more: another program's file is never touched.
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
    // Without following links, a symbolic link shows up as a link and fails the regular-file test.
    struct stat state {};
    if (::fstatat(dir, entry->d_name, &state, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(state.st_mode) || state.st_uid != ::geteuid()) continue;
    if (::unlinkat(dir, entry->d_name, 0) == 0) removed++;
  }
  ::closedir(listing);
  return removed;
}

bool owned_by_package_manager(const std::filesystem::path& target, const std::filesystem::path& dpkg_info) {
  std::error_code error;
  // The lists are compared with both the resolved path and the path as given. If the dpkg folder
  // cannot be opened, the loop has no entries and the answer is false.
  const std::string wanted = std::filesystem::weakly_canonical(target, error).string();
  for (const auto& entry : std::filesystem::directory_iterator(dpkg_info, error)) {
    if (entry.path().extension() != ".list") continue;
    std::ifstream list(entry.path());
    for (std::string line; std::getline(list, line);)
      if (line == wanted || line == target.string()) return true;
  }
  return false;
}

// Ownership comes first, because root can write a packaged file and would pass the access test.
// The folder must be writable too, since an install creates and renames a file there.
std::optional<std::string> why_not_replaceable(const std::filesystem::path& target, const std::filesystem::path& dpkg_info) {
  if (owned_by_package_manager(target, dpkg_info))
    return "this installation is managed by the system's package manager: " + target.string() +
           " is updated through the package manager";
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  if (::access(target.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0)
    return "this installation cannot be replaced by this user (" + target.string() +
           " is not writable): updates come through the system's package manager";
  return std::nullopt;
}

}  // namespace paxolune::update
