/*
 * Serves pictures from two caches and makes the ones neither holds. ContentHost::get looks in
 * memory, then on disk, and otherwise calls make, which for kinds other than posters prefers an
 * emoji from an IconSet and falls back to a generated drawing. A byte budget beside each cache
 * names the entries to drop, and each cache has its own mutex; where both are held, memoryLock_ is
 * taken first. No lock is held while a picture is made, so two calls may make the same one at
 * once.
 */
#include "pictures.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "picture_drawing.h"
#include "picture_names.h"

namespace paxolune::service {
namespace {

using json = nlohmann::json;

// Sizes of the pictures made here. Cached files carry the layout version in their folder name, so a
// change of drawing never serves an old file.
constexpr int kPictureSize = 256;
constexpr int kColoringSize = 1024;
constexpr int kPosterWidth = 768;
constexpr int kPosterHeight = 1024;
// Change this with any change to a drawing or to the choice of emoji; otherwise files on disk keep
// serving the old picture.
constexpr const char *kCacheVersion = "v3";

std::optional<std::string> readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Writes through a temporary name and renames, so a reader never sees half a picture even when two
/// requests make the same picture at once.
void writeFileAtomically(const std::filesystem::path &path, const std::string &bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = path;
  // The temporary file sits beside its target, so the rename stays within one folder; the counter
  // keeps threads apart, as in "cat.png.tmp0" and "cat.png.tmp1".
  temporary += ".tmp" + std::to_string(counter++);
  {
    std::ofstream out(temporary, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "[content] cannot write cache file " << temporary << "\n";
      return;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) std::cerr << "[content] cannot keep cache file " << path << ": " << error.message() << "\n";
}

const char *kindFolder(PictureKind kind) {
  switch (kind) {
    case PictureKind::flashcard: return "flashcard";
    case PictureKind::outline: return "flashcard-outline";
    case PictureKind::coloring: return "coloring";
    case PictureKind::poster: return "poems";
  }
  return "other";
}

// Streams print up to six significant digits without trailing zeros, so 32.0 becomes "32", where
// std::to_string would give "32.000000".
std::string formatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

IconSet IconSet::load(const std::filesystem::path &iconsJson) {
  IconSet set;
  auto text = readFile(iconsJson);
  if (!text) {
    std::cerr << "[content] emoji set not found: " << iconsJson
              << " (run scripts/setup); generated pictures stand in\n";
    return set;
  }
  // The false makes a syntax error yield a discarded value instead of an exception.
  json data = json::parse(*text, nullptr, false);
  if (data.is_discarded() || !data.contains("icons")) {
    std::cerr << "[content] emoji set unreadable: " << iconsJson << "\n";
    return set;
  }
  const double width = data.value("width", 32.0), height = data.value("height", 32.0);
  for (const auto &[name, icon] : data["icons"].items())
    set.icons_[name] = Icon{icon.value("body", ""), icon.value("width", width), icon.value("height", height)};
  // Aliases point at a parent icon and may mirror it.
  const json aliases = data.value("aliases", json::object());
  for (const auto &[name, alias] : aliases.items()) {
    auto parent = set.icons_.find(alias.value("parent", ""));
    if (parent == set.icons_.end()) continue;
    Icon icon = parent->second;
    // Scaling by -1 mirrors the drawing to the left of x = 0 and the translation brings it back:
    // at width 32, x = 5 becomes 32 - 5 = 27.
    if (alias.value("hFlip", false))
      icon.body = "<g transform=\"translate(" + formatNumber(icon.width) + " 0) scale(-1 1)\">" + icon.body + "</g>";
    if (alias.value("vFlip", false))
      icon.body = "<g transform=\"translate(0 " + formatNumber(icon.height) + ") scale(1 -1)\">" + icon.body + "</g>";
    set.icons_[name] = std::move(icon);
  }
  return set;
}

const IconSet::Icon *IconSet::find(const std::string &name) const {
  auto found = icons_.find(name);
  return found == icons_.end() ? nullptr : &found->second;
}

std::optional<std::string> IconSet::svg(const std::string &name) const {
  const Icon *icon = find(name);
  if (!icon) return std::nullopt;
  const std::string w = formatNumber(icon->width), h = formatNumber(icon->height);
  // The outline set draws in currentColor; an SVG loaded as a picture has no colour to inherit, so
  // say black outright.
  std::string body = std::regex_replace(icon->body, std::regex("currentColor"), "#000000");
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " + w + " " + h +
         "\">" + body + "</svg>";
}

ContentHost::ContentHost(std::filesystem::path iconSetsFolder, std::filesystem::path cacheFolder,
                         PictureCacheBudget budget)
    : iconSetsFolder_(std::move(iconSetsFolder)),
      cacheFolder_(std::move(cacheFolder)),
      memoryBudget_(budget.memoryBytes),
      diskBudget_(budget.diskBytes) {}

void ContentHost::adoptDiskCache() {
  // Later callers wait here until the first has finished, so no picture is answered before the
  // files on disk are counted.
  std::call_once(diskAdopted_, [this] {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::error_code error;
    // A missing folder, as on a first run, sets `error` and ends the loop at once.
    for (auto it = std::filesystem::recursive_directory_iterator(cacheFolder_ / kCacheVersion, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file(error)) files.emplace_back(it->last_write_time(error), it->path());
    }
    std::sort(files.begin(), files.end());
    std::lock_guard lock(diskLock_);
    for (const auto &[time, path] : files) {
      std::error_code sizeError;
      const auto size = std::filesystem::file_size(path, sizeError);
      if (sizeError) continue;
      for (const auto &old : diskBudget_.add(path.string(), size)) std::filesystem::remove(old, sizeError);
    }
  });
}

void ContentHost::keepOnDisk(const std::filesystem::path &file, const std::string &bytes) {
  // The slow write happens before the lock is taken. The budget's key must be the same path string
  // that get passes to touch.
  writeFileAtomically(file, bytes);
  std::lock_guard lock(diskLock_);
  std::error_code error;
  for (const auto &old : diskBudget_.add(file.string(), bytes.size())) std::filesystem::remove(old, error);
}

bool ContentHost::isSafeName(const std::string &name) {
  static const std::regex form(R"(^_?[a-z0-9]+(-[a-z0-9]+)*$)");
  // The length is checked before the pattern runs. "poem-12" and "_shared" pass; "a--b", "-a",
  // ".." and "a/b" do not, since hyphens must stand between words.
  return !name.empty() && name.size() <= 96 && std::regex_match(name, form);
}

void ContentHost::loadIconSets() {
  // A set that fails to load comes back empty and still counts as loaded, so generated pictures
  // stand in for the life of this object.
  std::call_once(iconsLoaded_, [this] {
    colour_ = IconSet::load(iconSetsFolder_ / "fluent-emoji-flat" / "icons.json");
    outline_ = IconSet::load(iconSetsFolder_ / "fluent-emoji-high-contrast" / "icons.json");
  });
}

std::optional<std::string> ContentHost::emojiNameFor(const std::string &slug, bool outline) {
  loadIconSets();
  const IconSet &set = outline ? outline_ : colour_;
  // Alphabet cards are named "a-is-for-apple": the picture is the thing after "-is-for-".
  std::string name = slug;
  // For "a-is-for-apple" `at` is 1, and 1 + 8 skips to "apple".
  if (auto at = slug.find("-is-for-"); at != std::string::npos) name = slug.substr(at + 8);
  if (set.find(name)) return name;
  const auto &aliases = emojiNameAliases();
  // The answer depends on the set: an alias whose icon only the colour set has gives nothing for
  // outlines.
  if (auto alias = aliases.find(name); alias != aliases.end() && set.find(alias->second)) return alias->second;
  return std::nullopt;
}

std::optional<std::string> ContentHost::coloringFromOutlines(const std::string &slug) {
  // Coloring pages are named after what they show ("butterfly-flower-medium"): draw the outline emoji
  // of each word that names one, side by side on white.
  static const std::regex level("-(easy|medium|hard)$");
  const std::string subject = std::regex_replace(slug, level, "");
  std::vector<const IconSet::Icon *> icons;
  std::stringstream words(subject);
  // At most three icons are taken, and words under three letters are passed over. emojiNameFor has
  // just found the name in outline_, so find returns no null pointer.
  for (std::string word; std::getline(words, word, '-') && icons.size() < 3;) {
    if (word.size() < 3) continue;
    if (auto name = emojiNameFor(word, true)) icons.push_back(outline_.find(*name));
  }
  if (icons.empty()) return std::nullopt;
  const double size = kColoringSize, cell = size / static_cast<double>(icons.size());
  // One icon is capped at 0.7 of the page, 716.8; two share it in cells of 512 and are drawn at
  // 440.32. A 32-unit icon is then scaled by 13.76, and the first starts at x = (512 - 440.32) / 2
  // = 35.84.
  const double drawn = std::min(cell * 0.86, size * 0.7);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + formatNumber(size) + "\" height=\"" +
                    formatNumber(size) + "\" viewBox=\"0 0 " + formatNumber(size) + " " + formatNumber(size) + "\">";
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const double scale = drawn / std::max(icons[i]->width, icons[i]->height);
    const double x = cell * static_cast<double>(i) + (cell - icons[i]->width * scale) / 2;
    const double y = (size - icons[i]->height * scale) / 2;
    svg += "<g transform=\"translate(" + formatNumber(x) + " " + formatNumber(y) + ") scale(" + formatNumber(scale) +
           ")\" color=\"#000000\">" + std::regex_replace(icons[i]->body, std::regex("currentColor"), "#000000") +
           "</g>";
  }
  svg += "</svg>";
  return renderSvgToPng(svg, kColoringSize, kColoringSize, 0xFFFFFF);
}

// emojiNameFor returns only names its set holds, so the svg results can be dereferenced. A
// flashcard emoji that cannot be rendered falls through to the generated picture. Outlines stay
// SVG text, which get must match in its content type and extension.
std::string ContentHost::make(PictureKind kind, const std::string &slug) {
  switch (kind) {
    case PictureKind::flashcard:
      if (auto name = emojiNameFor(slug, false))
        if (auto png = renderSvgToPng(*colour_.svg(*name), kPictureSize, kPictureSize)) return *png;
      return drawGeneratedPicture(slug, kPictureSize);
    case PictureKind::outline:
      if (auto name = emojiNameFor(slug, true)) return *outline_.svg(*name);
      return generatedOutlineSvg(slug);
    case PictureKind::coloring:
      if (auto png = coloringFromOutlines(slug)) return *png;
      return drawGeneratedColoringPage(slug, kColoringSize);
    case PictureKind::poster:
      return drawGeneratedPoster(slug, kPosterWidth, kPosterHeight);
  }
  return drawGeneratedPicture(slug, kPictureSize);
}

Picture ContentHost::get(PictureKind kind, const std::string &group, const std::string &slug) {
  const char *type = kind == PictureKind::outline ? "image/svg+xml" : "image/png";
  const std::string extension = kind == PictureKind::outline ? ".svg" : ".png";
  // The picture depends on the slug only; the group is part of the address, and of the cache key so
  // that two groups may one day hold different drawings under one slug.
  const std::string key = std::string(kindFolder(kind)) + "/" + group + "/" + slug;
  const std::filesystem::path file = cacheFolder_ / kCacheVersion / kindFolder(kind) / group / (slug + extension);
  adoptDiskCache();
  {
    std::lock_guard lock(memoryLock_);
    if (auto found = memory_.find(key); found != memory_.end()) {
      memoryBudget_.touch(key);
      // memoryLock_ is still held; code that takes both locks must keep this order, or two threads
      // could wait for each other.
      std::lock_guard diskLock(diskLock_);
      diskBudget_.touch(file.string());  // in use, so the last to leave the disk as well
      // Shares ownership of the bytes, so they outlive the entry if it is dropped while the answer
      // is in use.
      return {found->second, type};
    }
  }
  std::shared_ptr<const std::string> bytes;
  if (auto cached = readFile(file)) {
    bytes = std::make_shared<const std::string>(std::move(*cached));
    std::lock_guard lock(diskLock_);
    std::error_code error;
    // A file the budget does not know, for example one that appeared after adoptDiskCache ran, is
    // counted now.
    if (!diskBudget_.touch(file.string()))
      for (const auto &old : diskBudget_.add(file.string(), bytes->size())) std::filesystem::remove(old, error);
  } else {
    bytes = std::make_shared<const std::string>(make(kind, slug));
    keepOnDisk(file, *bytes);
  }
  std::lock_guard lock(memoryLock_);
  // When another call stored the key first, emplace keeps that entry, and the budget must not
  // count it again.
  auto [entry, inserted] = memory_.emplace(key, bytes);
  if (inserted)
    for (const auto &old : memoryBudget_.add(key, bytes->size())) memory_.erase(old);
  // The entry may have been dropped at once (a picture larger than the budget): answer the bytes.
  return {bytes, type};
}

}  // namespace paxolune::service
