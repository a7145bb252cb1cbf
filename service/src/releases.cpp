#include "releases.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace paxolune::service {

std::optional<std::vector<long>> parseVersion(const std::string &text) {
  static const std::regex form(R"(^v?(\d{1,9})\.(\d{1,9})\.(\d{1,9})(-[0-9A-Za-z.-]{1,64})?$)");
  std::smatch parts;
  if (!std::regex_match(text, parts, form)) return std::nullopt;
  return std::vector<long>{std::stol(parts[1]), std::stol(parts[2]), std::stol(parts[3])};
}

bool isNewerVersion(const std::vector<long> &candidate, const std::vector<long> &current) {
  return candidate > current;  // lexicographic over (major, minor, patch)
}

bool ReleaseShelf::isPlainFileName(const std::string &name) {
  static const std::regex form(R"(^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$)");
  return std::regex_match(name, form) && name.find("..") == std::string::npos;
}

namespace {

std::optional<std::string> readWholeFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

}  // namespace

std::optional<json> ReleaseShelf::offerFor(const std::string &target, const std::string &currentVersion,
                                           const std::string &downloadBase) const {
  auto current = parseVersion(currentVersion);
  if (!current) throw Refusal(codes::badInput, "参数错误：current_version 不是有效的版本号", 400);

  auto text = readWholeFile(folder_ / "manifest.json");
  if (!text) return std::nullopt;  // nothing published yet
  json manifest = json::parse(*text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object())
    throw Refusal(codes::internal, "发布清单不是有效的 JSON", 500);

  auto latest = parseVersion(manifest.value("version", ""));
  if (!latest) throw Refusal(codes::internal, "发布清单的版本号无效", 500);
  if (!isNewerVersion(*latest, *current)) return std::nullopt;

  const json platforms = manifest.value("platforms", json::object());
  auto platform = platforms.find(target);
  if (platform == platforms.end() || !platform->is_object()) return std::nullopt;
  const std::string file = platform->value("file", "");
  if (!isPlainFileName(file) || !std::filesystem::is_regular_file(folder_ / file))
    throw Refusal(codes::internal, "发布文件缺失：" + file, 500);
  // An unsigned bundle would be refused by every client; say so here rather than offer it.
  auto signature = readWholeFile(folder_ / (file + ".sig"));
  if (!signature || trimmed(*signature).empty()) throw Refusal(codes::internal, "发布文件缺少签名：" + file, 500);

  return json{{"version", manifest["version"]},
              {"pub_date", manifest.value("pub_date", "")},
              {"notes", manifest.value("notes", "")},
              {"url", downloadBase + "/releases/" + file},
              {"signature", trimmed(*signature)}};
}

std::optional<std::filesystem::path> ReleaseShelf::bundle(const std::string &fileName) const {
  if (!isPlainFileName(fileName)) return std::nullopt;
  std::filesystem::path path = folder_ / fileName;
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return path;
}

}  // namespace paxolune::service
