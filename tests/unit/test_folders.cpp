#include "test_folders.h"

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace paxolune::test_support {

TempFolder::TempFolder() {
  char* made = g_dir_make_tmp("paxolune-test-XXXXXX", nullptr);
  if (!made) throw std::runtime_error("cannot make a temporary folder");
  // Canonical from the start, so expectations compare with what the scopes produce.
  path_ = std::filesystem::canonical(made).string();
  g_free(made);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::mkdir(const std::string& relative) const {
  const std::string full = path_ + "/" + relative;
  std::filesystem::create_directories(full);
  return full;
}

std::string TempFolder::write(const std::string& relative, const std::string& content) const {
  const std::string full = path_ + "/" + relative;
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  std::ofstream(full, std::ios::binary) << content;
  return full;
}

AppPaths folders_inside(const std::string& root) {
  AppPaths p;
  p.home = root + "/home";
  p.app_config = p.home + "/.config/com.paxolune.desk";
  p.app_data = p.home + "/.local/share/com.paxolune.desk";
  p.app_local_data = p.app_data;
  p.app_cache = p.home + "/.cache/com.paxolune.desk";
  p.app_log = p.app_data + "/logs";
  p.temp = root + "/tmp";
  p.download = p.home + "/Downloads";
  p.document = p.home + "/Documents";
  p.desktop = p.home + "/Desktop";
  for (const auto& dir : {p.app_config, p.app_data, p.app_cache, p.temp, p.download, p.document, p.desktop})
    std::filesystem::create_directories(dir);
  return p;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace paxolune::test_support
