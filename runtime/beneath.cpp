#include "runtime/beneath.h"

#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace paxolune {
namespace {

std::vector<std::string_view> levels_of(std::string_view relative) {
  std::vector<std::string_view> levels;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view level = relative.substr(start, end - start);
    if (!level.empty() && level != ".") levels.push_back(level);
    start = end + 1;
  }
  return levels;
}

/** A descriptor or the errno that kept it from being opened. */
struct Opened {
  UniqueFd fd;
  int error = 0;
};

// Not every kernel has openat2 (it came with Linux 5.6), and a sandbox may filter it out; once it
// answered ENOSYS the walk is used for the rest of the run.
std::atomic<bool> kernel_lacks_openat2{false};

Opened open_with_kernel(int dir, const std::string& relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_NOFOLLOW | O_CLOEXEC);
  how.mode = (flags & O_CREAT) == O_CREAT || (flags & O_TMPFILE) == O_TMPFILE ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  for (int attempt = 0;; ++attempt) {
    const long fd = syscall(SYS_openat2, dir, relative.c_str(), &how, sizeof how);
    if (fd >= 0) return {UniqueFd(static_cast<int>(fd)), 0};
    // EAGAIN: a rename elsewhere raced the lookup; the kernel asks for another try.
    if ((errno == EINTR || errno == EAGAIN) && attempt < 16) continue;
    return {UniqueFd(), errno};
  }
}

/** Refuses a level that is a link even where the open flags alone would open the link itself (O_PATH). */
int refuse_link(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return errno;
  return S_ISLNK(info.st_mode) ? ELOOP : 0;
}

Opened open_walking(int dir, const std::vector<std::string_view>& levels, int flags, mode_t mode) {
  int current = dir;
  UniqueFd held;
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    const std::string name(levels[i]);
    UniqueFd next(openat(current, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) return {UniqueFd(), errno};
    if (const int error = refuse_link(next.get())) return {UniqueFd(), error};
    held = std::move(next);
    current = held.get();
  }
  const std::string last = levels.empty() ? std::string(".") : std::string(levels.back());
  UniqueFd fd(openat(current, last.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
  if (fd.get() < 0) return {UniqueFd(), errno};
  if (const int error = refuse_link(fd.get())) return {UniqueFd(), error};
  return {std::move(fd), 0};
}

Opened open_levels(int dir, std::string_view relative, int flags, mode_t mode, Resolver resolver) {
  if (relative.find('\0') != std::string_view::npos) return {UniqueFd(), EINVAL};
  if (!relative.empty() && relative.front() == '/') return {UniqueFd(), EXDEV};
  const std::vector<std::string_view> levels = levels_of(relative);
  for (const auto level : levels)
    if (level == "..") return {UniqueFd(), EXDEV};

  if (resolver == Resolver::automatic) resolver = kernel_lacks_openat2 ? Resolver::walk : Resolver::kernel;
  if (resolver == Resolver::kernel) {
    std::string joined;
    for (const auto level : levels) joined += (joined.empty() ? "" : "/") + std::string(level);
    Opened opened = open_with_kernel(dir, joined.empty() ? "." : joined, flags, mode);
    // With O_PATH the kernel hands back a link in the last level itself rather than refusing it.
    if (opened.error == 0 && (opened.error = refuse_link(opened.fd.get()))) opened.fd = UniqueFd();
    if (opened.error != ENOSYS) return opened;
    kernel_lacks_openat2 = true;
  }
  return open_walking(dir, levels, flags, mode);
}

std::string reason(int error) {
  if (error == ELOOP) return "a link stands in the way (links are not followed below a scope folder)";
  if (error == EXDEV) return "the path leaves its scope folder";
  return std::strerror(error);
}

Opened open_root(const CheckedPath& path, Resolver resolver) {
  UniqueFd top(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (top.get() < 0) return {UniqueFd(), errno};
  // The scope folder is canonical too, so it is reached from "/" without following links as well.
  return open_levels(top.get(), std::string_view(path.root()).substr(1), O_PATH | O_DIRECTORY, 0, resolver);
}

/** Makes each missing level below `dir` and holds the last; links are refused on the way. */
Opened make_levels(int dir, const std::vector<std::string_view>& levels, Resolver resolver) {
  int current = dir;
  UniqueFd held;
  for (const auto level : levels) {
    const std::string name(level);
    if (mkdirat(current, name.c_str(), 0755) != 0 && errno != EEXIST) return {UniqueFd(), errno};
    Opened next = open_levels(current, name, O_PATH | O_DIRECTORY, 0, resolver);
    if (next.error) return next;
    held = std::move(next.fd);
    current = held.get();
  }
  if (held.get() < 0) held = UniqueFd(fcntl(dir, F_DUPFD_CLOEXEC, 0));
  return {std::move(held), 0};
}

}  // namespace

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

bool kernel_resolves_beneath() {
  if (kernel_lacks_openat2) return false;
  UniqueFd top(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  const Opened probe = open_with_kernel(top.get(), ".", O_PATH | O_DIRECTORY, 0);
  if (probe.error == ENOSYS) kernel_lacks_openat2 = true;
  return probe.error == 0;
}

Result<UniqueFd> open_beneath(int dir, std::string_view relative, int flags, mode_t mode, Resolver resolver) {
  Opened opened = open_levels(dir, relative, flags, mode, resolver);
  if (opened.error) return fail("open " + std::string(relative) + " failed: " + reason(opened.error));
  return std::move(opened.fd);
}

Result<UniqueFd> open_checked(const CheckedPath& path, int flags, mode_t mode, Resolver resolver) {
  Opened root = open_root(path, resolver);
  if (root.error) return fail("open " + path.str() + " failed: " + path.root() + ": " + reason(root.error));
  Opened opened = open_levels(root.fd.get(), path.beneath(), flags, mode, resolver);
  if (opened.error) return fail("open " + path.str() + " failed: " + reason(opened.error));
  return std::move(opened.fd);
}

Status make_folder_checked(const CheckedPath& path, bool recursive, Resolver resolver) {
  const auto failed = [&](int error) { return fail("mkdir " + path.str() + " failed: " + reason(error)); };
  Opened root = open_root(path, resolver);
  if (root.error == ENOENT && recursive) {
    // The scope folder itself may not exist yet (a first run): make it from "/" the same way.
    UniqueFd top(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    root = make_levels(top.get(), levels_of(std::string_view(path.root()).substr(1)), resolver);
  }
  if (root.error) return failed(root.error);

  std::vector<std::string_view> levels = levels_of(path.beneath());
  if (levels.empty()) return failed(EEXIST);
  const std::string last(levels.back());
  levels.pop_back();
  Opened parent;
  if (recursive) {
    parent = make_levels(root.fd.get(), levels, resolver);
  } else {
    std::string joined;
    for (const auto level : levels) joined += std::string(level) + "/";
    parent = open_levels(root.fd.get(), joined, O_PATH | O_DIRECTORY, 0, resolver);
  }
  if (parent.error) return failed(parent.error);
  if (mkdirat(parent.fd.get(), last.c_str(), 0755) == 0) return done();
  const int error = errno;
  struct stat info;
  // Like `mkdir -p`: an existing folder is fine, an existing file or link is not.
  if (error == EEXIST && recursive && fstatat(parent.fd.get(), last.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(info.st_mode))
    return done();
  return failed(error);
}

Result<bool> exists_checked(const CheckedPath& path, Resolver resolver) {
  Opened root = open_root(path, resolver);
  if (root.error == ENOENT || root.error == ENOTDIR) return false;
  if (root.error) return fail("stat " + path.str() + " failed: " + reason(root.error));
  Opened opened = open_levels(root.fd.get(), path.beneath(), O_PATH, 0, resolver);
  if (opened.error == ENOENT || opened.error == ENOTDIR) return false;
  if (opened.error) return fail("stat " + path.str() + " failed: " + reason(opened.error));
  return true;
}

}  // namespace paxolune
