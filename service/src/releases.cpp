/*
 * Orders version numbers and decides from the release folder which update a client is offered.
 * offerFor reads the manifest afresh, compares versions, then lets a bundle through only after its
 * file name, its signature and the release named in that signature have been checked. A bad
 * version from the client is thrown as Refusal, a mistake in the published files as
 * ReleaseProblem, and having nothing newer is an empty result. The only state that changes is the
 * fingerprint of the last accepted bundle, guarded by checkedLock_.
 */
#include "releases.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "release_signature.h"

namespace paxolune::service {

std::optional<Version> parseVersion(const std::string &text) {
  static const std::regex form(
      R"(^v?(\d{1,9})\.(\d{1,9})\.(\d{1,9})(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+[0-9A-Za-z.-]+)?$)");
  std::smatch parts;
  // The length is tested first so the regex never runs on longer text, and nine digits a part keep
  // stoull from overflowing. For v1.2.3-rc.1+build the parts are 1, 2, 3 and the identifiers rc
  // and 1; the build text is matched but not kept.
  if (text.size() > 128 || !std::regex_match(text, parts, form)) return std::nullopt;
  Version version{std::stoull(parts[1]), std::stoull(parts[2]), std::stoull(parts[3]), {}};
  if (parts[4].matched) {
    std::stringstream identifiers(parts[4].str());
    for (std::string identifier; std::getline(identifiers, identifier, '.');) version.preRelease.push_back(identifier);
  }
  return version;
}

namespace {

bool isNumeric(const std::string &identifier) {
  return !identifier.empty() && identifier.find_first_not_of("0123456789") == std::string::npos;
}

int compareIdentifiers(const std::string &a, const std::string &b) {
  const bool numericA = isNumeric(a), numericB = isNumeric(b);
  if (numericA && numericB) {
    // Compared as numbers of any length: by length without leading zeros, then by digits.
    const std::string plainA = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string plainB = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    // Without leading zeros the longer number is the larger, so 9 comes before 10 and no
    // conversion can overflow. An identifier made of zeros alone becomes empty text, which is
    // shorter than any number above zero.
    if (plainA.size() != plainB.size()) return plainA.size() < plainB.size() ? -1 : 1;
    return plainA.compare(plainB);
  }
  if (numericA != numericB) return numericA ? -1 : 1;  // numbers come before words
  return a.compare(b);
}

}  // namespace

int compareVersions(const Version &a, const Version &b) {
  for (auto [x, y] : {std::pair{a.major, b.major}, std::pair{a.minor, b.minor}, std::pair{a.patch, b.patch}})
    if (x != y) return x < y ? -1 : 1;
  // A release comes after every pre-release of it.
  if (a.preRelease.empty() != b.preRelease.empty()) return a.preRelease.empty() ? 1 : -1;
  // The first differing identifier decides; when one list is the start of the other, the shorter
  // comes first. So 1.0.0-rc.2 is before 1.0.0-rc.10, and 1.0.0-rc before 1.0.0-rc.1.
  for (std::size_t i = 0; i < std::min(a.preRelease.size(), b.preRelease.size()); ++i)
    if (int order = compareIdentifiers(a.preRelease[i], b.preRelease[i]); order != 0) return order < 0 ? -1 : 1;
  if (a.preRelease.size() != b.preRelease.size()) return a.preRelease.size() < b.preRelease.size() ? -1 : 1;
  return 0;
}

bool isNewerVersion(const Version &candidate, const Version &current) { return compareVersions(candidate, current) > 0; }

// Guards the paths built from a name in the manifest or in a request address: the name has no
// slash to leave the folder with, no leading dot and no pair of dots. The pattern admits 1 to 128
// characters.
bool ReleaseShelf::isPlainFileName(const std::string &name) {
  static const std::regex form(R"(^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$)");
  return std::regex_match(name, form) && name.find("..") == std::string::npos;
}

namespace {

std::optional<std::string> readWholeFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file gives empty text, while no value means the file could not be opened. For the
  // manifest the first is a fault and the second means nothing is published.
  text << in.rdbuf();
  return text.str();
}

std::string trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

/// A text member of the manifest: absent is empty, anything but text is a fault of the manifest.
std::string textMember(const json &object, const char *key, const std::string &where) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return "";
  if (!found->is_string()) throw ReleaseProblem("manifest.json: " + where + key + " is not a text");
  return found->get<std::string>();
}

}  // namespace

void ReleaseShelf::checkSignature(const std::filesystem::path &bundle, const std::string &signature) const {
  // A checked bundle is known by what changes whenever its bytes do: the change time cannot be set
  // back by a writer the way the modification time can, and a file put in its place has a new inode.
  struct stat status {};
  // The stat comes before the bundle is read, so if the file changes during the check, the
  // fingerprint stored afterwards still describes the earlier state.
  if (::stat(bundle.c_str(), &status) != 0) throw ReleaseProblem("the bundle " + bundle.filename().string() + " cannot be read");
  const std::string fingerprint = bundle.string() + "\n" + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) +
                                  "\n" + std::to_string(status.st_size) + "\n" + std::to_string(status.st_mtim.tv_sec) + "." +
                                  std::to_string(status.st_mtim.tv_nsec) + "\n" + std::to_string(status.st_ctim.tv_sec) + "." +
                                  std::to_string(status.st_ctim.tv_nsec) + "\n" + signature;
  {
    // The lock is held only to compare and to store, not while the bundle is verified, so two
    // callers may check the same bundle at once. A failed check throws before the store and is
    // therefore repeated on the next call. There is one slot, so requests that alternate between
    // two bundles verify each time.
    std::lock_guard lock(checkedLock_);
    if (fingerprint == checkedFingerprint_) return;
  }
  if (trimmed(releaseKey_).empty())
    throw ReleaseProblem("no release key is configured (--release-key), so no signature can be checked");
  if (auto problem = signatureProblem(releaseKey_, signature, bundle))
    throw ReleaseProblem(bundle.filename().string() + ".sig: " + *problem);
  std::lock_guard lock(checkedLock_);
  checkedFingerprint_ = fingerprint;
}

std::optional<json> ReleaseShelf::offerFor(const std::string &target, const std::string &currentVersion,
                                           const std::string &downloadBase) const {
  auto current = parseVersion(currentVersion);
  if (!current) throw Refusal(codes::badInput, "参数错误：current_version 不是有效的版本号", 400);

  auto text = readWholeFile(folder_ / "manifest.json");
  if (!text) return std::nullopt;  // nothing published yet
  json manifest;
  try {
    manifest = json::parse(*text);
  } catch (const json::parse_error &error) {
    throw ReleaseProblem(std::string("manifest.json is not valid JSON: ") + error.what());
  }
  if (!manifest.is_object()) throw ReleaseProblem("manifest.json is not a JSON object");

  const std::string versionText = textMember(manifest, "version", "");
  auto latest = parseVersion(versionText);
  if (!latest) throw ReleaseProblem("manifest.json: version \"" + versionText + "\" is not a version like 0.2.0");
  const std::string pubDate = textMember(manifest, "pub_date", "");
  const std::string notes = textMember(manifest, "notes", "");
  auto platforms = manifest.find("platforms");
  if (platforms == manifest.end() || !platforms->is_object())
    throw ReleaseProblem("manifest.json: platforms is missing or not an object");
  // The shared members of the manifest are validated above this line, so a broken manifest is
  // reported even to a client that is up to date. Faults of a single platform show only to an
  // older client that asks for that target.
  if (!isNewerVersion(*latest, *current)) return std::nullopt;

  auto platform = platforms->find(target);
  if (platform == platforms->end()) return std::nullopt;
  if (!platform->is_object()) throw ReleaseProblem("manifest.json: platforms." + target + " is not an object");
  const std::string file = textMember(*platform, "file", "platforms." + target + ".");
  if (!isPlainFileName(file))
    throw ReleaseProblem("manifest.json: platforms." + target + ".file \"" + file + "\" is not a file name in the folder");
  if (!std::filesystem::is_regular_file(folder_ / file)) throw ReleaseProblem("the bundle " + file + " is missing");
  // An unsigned bundle, or one whose signature does not hold, would be refused by every client: say
  // so here rather than offer it.
  auto signature = readWholeFile(folder_ / (file + ".sig"));
  if (!signature || trimmed(*signature).empty()) throw ReleaseProblem("the bundle " + file + " has no signature beside it");
  checkSignature(folder_ / file, trimmed(*signature));
  // checkSignature has to come first: only then is the trusted comment read here known to be the
  // signed one.
  if (auto problem = signedReleaseProblem(trimmed(*signature), versionText, target))
    throw ReleaseProblem(file + ".sig: " + *problem);

  return json{{"version", versionText},
              {"pub_date", pubDate},
              {"notes", notes},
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
