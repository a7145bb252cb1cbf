// Opening and making files below a scope's folder without following any link on the way.
//
// A path is checked against the scope in its canonical form, which holds no link at all. Between
// that check and the open, a folder on the way could be swapped for a link to somewhere else; an
// open that followed it would write outside the scope. So every level is resolved beneath the
// folder of the scope entry that admitted the path, and a link in any level is refused.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <string_view>

#include "runtime/result.h"
#include "runtime/scope.h"

namespace paxolune {

/** An owned file descriptor. */
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

/**
 * How the levels are resolved: by the kernel (openat2 with RESOLVE_BENEATH and
 * RESOLVE_NO_SYMLINKS), or one level at a time with openat and O_NOFOLLOW where the kernel has no
 * openat2. `automatic` takes the kernel's way when it has it.
 */
enum class Resolver { automatic, kernel, walk };

/**
 * Opens `relative` below the folder `dir` with `flags` (O_NOFOLLOW and O_CLOEXEC are added).
 * Refuses "..", absolute paths and a link in any level with ELOOP-style errors.
 */
Result<UniqueFd> open_beneath(int dir, std::string_view relative, int flags, mode_t mode,
                              Resolver resolver = Resolver::automatic);

/** Opens a checked path below its scope folder; the scope folder itself is opened the same way from "/". */
Result<UniqueFd> open_checked(const CheckedPath& path, int flags, mode_t mode, Resolver resolver = Resolver::automatic);

/** Makes the folder of a checked path (and, with `recursive`, the missing folders above it below its scope folder). */
Status make_folder_checked(const CheckedPath& path, bool recursive, Resolver resolver = Resolver::automatic);

/** Whether the checked path names something now, looked up without following links. */
Result<bool> exists_checked(const CheckedPath& path, Resolver resolver = Resolver::automatic);

/** Whether this kernel resolves beneath a folder itself (openat2). */
bool kernel_resolves_beneath();

}  // namespace paxolune
