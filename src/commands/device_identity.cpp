/*
 * Derives an identifier for the device and a readable name for its system. An id starting px_ is a
 * hash of the machine id, so it can be worked out again at any time; one starting pxf_ depends on
 * the moment it was made and must be kept in a file. Only fallback_device_id touches the disk; the
 * other functions work on values handed to them.
 */
#include "src/commands/device_identity.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/text.h"

namespace paxolune {

std::string hash32(std::string_view text) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(text.data()), static_cast<gssize>(text.size()));
  // The checksum owns the returned text, so it is copied into hex before the checksum is freed.
  std::string hex = g_checksum_get_string(checksum);
  g_checksum_free(checksum);
  return hex.substr(0, 32);
}

std::optional<std::string> device_id_from_machine_id(std::string_view machine_id_file) {
  // Trimming comes before the length test, since a closing newline would make 33 characters.
  const std::string_view id = trim(machine_id_file);
  // A machine id is 32 hexadecimal digits; anything else (empty, "uninitialized") is no id.
  if (id.size() != 32 || id.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
  // Letter case is not folded before hashing, so the same digits in upper case give another id.
  return "px_" + hash32(id);
}

namespace {

std::string unquote(std::string_view value) {
  value = trim(value);
  // The size test keeps a lone quote from serving as both opening and closing mark.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    const char quote = value.front();
    value = value.substr(1, value.size() - 2);
    // Single quotes keep backslashes as they are; in double quotes a backslash gives way to the
    // character after it, so \" becomes ".
    if (quote == '\'') return std::string(value);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      out += value[i];
    }
    return out;
  }
  return std::string(value);
}

}  // namespace

std::string os_version_from_os_release(std::string_view file) {
  // The system's name and its version number, the way "macOS 14.5" names a Mac; os-release
  // itself says a missing NAME means "Linux".
  std::string name = "Linux", version;
  std::istringstream lines{std::string(file)};
  for (std::string line; std::getline(lines, line);) {
    const std::string_view entry = trim(line);
    if (entry.empty() || entry.front() == '#') continue;
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = entry.substr(0, eq);
    // The value must be a string of its own: trim returns a view into the temporary that unquote
    // made, which ends with this statement.
    const std::string value(trim(unquote(entry.substr(eq + 1))));
    if (key == "NAME" && !value.empty()) name = value;
    else if (key == "VERSION_ID") version = value;
  }
  // A file with VERSION_ID="12" and no NAME gives "Linux 12".
  return version.empty() ? name : name + " " + version;
}

// Cuts the 32 hash digits 8-4-4-4-12, the layout of a UUID. The same three inputs give the same
// id.
std::string generated_device_id(std::uint64_t nanoseconds, long pid, std::string_view user) {
  const std::string h = hash32(std::to_string(nanoseconds) + "-" + std::to_string(pid) + "-" + std::string(user));
  return "pxf_" + h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
         h.substr(20, 12);
}

Result<std::string> fallback_device_id(const std::string& config_dir) {
  const std::string file = config_dir + "/device_id";
  {
    // The inner block closes the file before it is opened again for writing. A blank file counts
    // as no id and is overwritten.
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream content;
      content << in.rdbuf();
      const std::string text = content.str();
      const std::string_view id = trim(text);
      if (!id.empty()) {
        log_line("[device] fallback_hit path=" + quote_text(file));
        return std::string(id);
      }
    }
  }
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // A clock set before 1970 counts as 0, as a negative number would wrap in the unsigned cast.
  const auto nanos = since_epoch.count() < 0 ? 0 : std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
  const char* user = std::getenv("USER");
  const std::string id =
      generated_device_id(static_cast<std::uint64_t>(nanos), static_cast<long>(getpid()),
                          user && g_utf8_validate(user, -1, nullptr) ? user : "");

  std::error_code error;
  std::filesystem::create_directories(config_dir, error);
  if (error) return fail("mkdir " + quote_text(config_dir) + " failed: " + error.message());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fail("write " + quote_text(file) + " failed: " + std::strerror(errno));
  out << id;
  // Closing flushes the buffered id, so a full disk shows in the check that follows; the id is
  // returned only once written.
  out.close();
  if (!out) return fail("write " + quote_text(file) + " failed: " + std::strerror(errno));
  log_line("[device] fallback_generated id=" + id + " path=" + quote_text(file));
  return id;
}

Json to_json(const DeviceInfo& info) {
  Json out = Json::object();
  out["device_id"] = info.device_id;
  out["platform"] = info.platform;
  out["os_version"] = info.os_version;
  return out;
}

}  // namespace paxolune
