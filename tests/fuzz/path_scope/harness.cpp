// The file scope on any path, in a small tree of the product's folders with links in and out.
// The input is a path (below the tree when relative), or "picked\n" + a picked name + "\n" + a
// probe to test literal matching alone. Properties: no crash; an admitted path is canonical,
// inside the tree and never inside the folder outside every scope; it lies below the folder it
// is opened from; decoding its percent escapes would not change its folders; a picked name
// admits exactly itself.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/beneath.h"
#include "runtime/scope.h"
#include "tests/fuzz/fuzz_check.h"

using namespace paxolune;
namespace fs = std::filesystem;

namespace {

// The root is kept in canonical form, because the checks compare admitted paths with it as plain
// text prefixes.
struct Tree {
  std::string root;
  FileScope scope;
};

// The configured entries of the file scope, the way the product writes them.
constexpr const char* kConfigured[] = {
    "$APPCONFIG", "$APPCONFIG/*", "$APPDATA", "$APPDATA/*", "$APPLOCALDATA", "$APPLOCALDATA/*", "$APPCACHE",
    "$APPCACHE/*", "$APPLOG", "$APPLOG/*", "$APPCACHE/**", "$TEMP/**", "$DOWNLOAD/**", "$DOCUMENT/**", "$DESKTOP/**",
};

Tree make_tree() {
  Tree tree;
  // A linked temporary directory would make canonical results start differently from the root, so
  // it is resolved first. The process id keeps parallel fuzzers out of each other's trees.
  tree.root = fs::canonical(fs::temp_directory_path()).string() + "/paxolune-fuzz-" + std::to_string(getpid());
  fs::remove_all(tree.root);
  AppPaths p;
  p.home = tree.root + "/home";
  p.app_config = p.home + "/.config/app";
  p.app_data = p.home + "/.local/share/app";
  p.app_local_data = p.app_data;
  p.app_cache = p.home + "/.cache/app";
  p.app_log = p.app_data + "/logs";
  p.temp = tree.root + "/tmp";
  p.download = p.home + "/Downloads";
  // The brackets put glob characters into the folder that $DOCUMENT stands for.
  p.document = p.home + "/Documents [1]";
  p.desktop = p.home + "/Desktop";
  // Some folders are decoys: read as a pattern, "Photos [2024]" would match "Photos 2", and
  // "exports*" would match "exports-private". Neither decoy is allowed below.
  for (const auto& dir : {p.app_config, p.app_log, p.app_cache + "/prints", p.temp, p.download, p.document, p.desktop,
                          tree.root + "/outside", p.home + "/Photos [2024]", p.home + "/Photos 2",
                          p.home + "/exports*", p.home + "/exports-private"})
    fs::create_directories(dir);
  // The links cover four cases: out of every scope, across to another allowed folder, up to the
  // parent, and a link that points to itself.
  fs::create_directory_symlink(tree.root + "/outside", p.app_cache + "/escape");
  fs::create_directory_symlink(p.document, p.app_cache + "/to-documents");
  fs::create_directory_symlink("..", p.app_cache + "/prints/up");
  fs::create_symlink("loop", p.app_cache + "/loop");
  for (const char* entry : kConfigured) tree.scope.allow(*PathPattern::parse(entry, p));
  tree.scope.allow(PathPattern::exact(p.home + "/Photos [2024]", true));
  tree.scope.allow(PathPattern::exact(p.home + "/exports*", true));
  tree.scope.allow(PathPattern::exact(p.home + "/chosen [x]*.pdf", false));
  // The handler takes a plain function pointer and cannot capture the tree, so it rebuilds the
  // path from the process id. The error code keeps a failed removal from throwing during exit.
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("paxolune-fuzz-" + std::to_string(getpid())), ignored);
  });
  return tree;
}

// Splits a path into its folder names, dropping empty and "." levels but keeping "..": "/a//./b/"
// gives "a" and "b". The views point into the argument, which must outlive them.
std::vector<std::string_view> levels_of(std::string_view path) {
  std::vector<std::string_view> levels;
  std::size_t start = 0;
  while (start <= path.size()) {
    // With no slash left, the end is clamped to the size, and the next start then lies past it and
    // ends the loop.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view level = path.substr(start, end - start);
    if (!level.empty() && level != ".") levels.push_back(level);
    start = end + 1;
  }
  return levels;
}

// The test is strict: a folder is not inside itself, and the slash check keeps "/a/bc" from
// counting as inside "/a/b".
bool starts_with_folder(std::string_view path, std::string_view folder) {
  return folder == "/" || (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
                           path[folder.size()] == '/');
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one layer only, so "%2541" becomes "%41" and not "A". A "%" without two hexadecimal
// digits after it is copied as it stands.
std::string decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Compares the matcher with a simple model: two names are equal when their levels are. So "a/b"
// must admit "a//b/", while a picked "a*" must not admit "ab". Input without a newline tests
// against an empty probe.
void check_picked(std::string_view input) {
  const std::size_t line = input.find('\n');
  const std::string_view picked = input.substr(0, line);
  const std::string_view probe = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
  const bool admitted = PathPattern::exact(picked, false).matches(probe);
  FUZZ_CHECK(admitted == (levels_of(picked) == levels_of(probe)), "a picked name admits exactly itself");
  // The same name picked as a folder must also admit an entry one level down.
  if (admitted) FUZZ_CHECK(PathPattern::exact(picked, true).matches(std::string(probe) + "/x"), "and what is below it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The tree is built on the first input and shared by all later ones, so an input must not change
  // it.
  static const Tree tree = make_tree();
  std::string_view input = fuzz_text(data, size);
  if (input.substr(0, 7) == "picked\n") {
    check_picked(input.substr(7));
    return 0;
  }
  const std::string path = !input.empty() && input.front() == '/' ? std::string(input) : tree.root + "/" + std::string(input);
  auto checked = tree.scope.check(path);
  // Refusal is a valid outcome for any path; the properties below concern admitted ones only.
  if (!checked) return 0;

  const std::string& canonical = checked->str();
  FUZZ_CHECK(canonical.find('\0') == std::string::npos, "an admitted path holds no NUL");
  FUZZ_CHECK(canonical.front() == '/' && canonical.find("//") == std::string::npos, "an admitted path is absolute and tidy");
  for (const auto level : levels_of(canonical)) FUZZ_CHECK(level != "..", "an admitted path does not climb");
  FUZZ_CHECK(starts_with_folder(canonical, tree.root), "an admitted path lies inside the tree");
  // The second comparison is needed because starts_with_folder is false for the folder itself.
  FUZZ_CHECK(!starts_with_folder(canonical, tree.root + "/outside") && canonical != tree.root + "/outside",
             "nothing outside every scope is admitted");
  FUZZ_CHECK(!starts_with_folder(canonical, tree.root + "/home/exports-private") &&
                 !starts_with_folder(canonical, tree.root + "/home/Photos 2"),
             "a picked folder is not a pattern");
  // As the prefix test is strict, even an admitted scope folder has to be opened from a folder
  // above it.
  FUZZ_CHECK(starts_with_folder(canonical, checked->root()), "an admitted path lies below its scope folder");
  FUZZ_CHECK(!checked->beneath().empty() && checked->beneath().front() != '/', "the rest below the scope folder is relative");
  std::string once = canonical;
  // Three rounds unwrap nested escapes: "%25252e" becomes "%252e", then "%2e", then ".".
  for (int round = 0; round < 3; ++round) {
    once = decoded(once);
    FUZZ_CHECK(once.find('\0') == std::string::npos, "decoding an admitted path gives no NUL");
    // An escaped slash would raise the count, as "a%2Fb" turns one level into two, and a level
    // that decodes to "." would lower it.
    FUZZ_CHECK(levels_of(once).size() == levels_of(canonical).size(), "decoding an admitted path keeps its levels");
    for (const auto level : levels_of(once)) FUZZ_CHECK(level != "..", "decoding an admitted path gives no climb");
  }
  // Looking the admitted path up beneath its folder must not fail in any way but a clean answer.
  (void)exists_checked(*checked);
  return 0;
}
