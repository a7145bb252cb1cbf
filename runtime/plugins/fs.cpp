// Files for the page: folders, existence checks and writes, each path checked against the file
// scope first. Bytes arrive as the body of a POST to our scheme, never through the message channel.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/app.h"
#include "runtime/beneath.h"

namespace paxolune {
namespace {

std::string system_error(int code) { return std::strerror(code); }

Status write_all(const CheckedPath& path, const std::vector<std::uint8_t>& bytes) {
  // Opened beneath the scope folder with no link followed in any level, so a folder swapped for a
  // link since the check cannot carry the write outside the scope.
  auto opened = open_checked(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!opened) return fail("write " + path.str() + " failed: " + opened.error());
  const int fd = opened->release();
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      return fail("write " + path.str() + " failed: " + system_error(code));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return fail("write " + path.str() + " failed: " + system_error(errno));
  return done();
}

class FsPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "fs"; }
  bool handle(PluginCall& c) override {
    Invocation& call = c.call;
    const std::string key = "plugin:fs|" + std::string(c.command);
    if (c.command != "mkdir" && c.command != "exists" && c.command != "write_file") return false;

    const std::string path = call.string_arg("path");
    auto checked = c.app.authority().check_path("fs", path);
    if (!checked) {
      call.reply->reject(key + ": " + checked.error());
      return true;
    }
    if (c.command == "exists") {
      auto found = exists_checked(*checked);
      if (found) call.reply->resolve(*found);
      else call.reply->reject(key + ": " + found.error());
    } else if (c.command == "mkdir") {
      const bool recursive = call.optional_bool_arg("recursive").value_or(false);
      auto made = make_folder_checked(*checked, recursive);
      if (made) call.reply->resolve(nullptr);
      else call.reply->reject(key + ": " + made.error());
    } else {
      if (!call.body) {
        call.reply->reject(key + ": the bytes must be POSTed to the application scheme");
        return true;
      }
      auto written = write_all(*checked, *call.body);
      if (written) call.reply->resolve(nullptr);
      else call.reply->reject(key + ": " + written.error());
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_fs_plugin() { return std::make_unique<FsPlugin>(); }

}  // namespace paxolune
