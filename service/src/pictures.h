#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "byte_budget.h"

namespace paxolune::service {

/// How much the picture caches may hold. Every made-up address makes a picture, so neither may grow
/// with what clients ask for; past a budget the least recently used pictures go.
struct PictureCacheBudget {
  std::size_t diskBytes = 512u << 20;    // above the catalogue's pictures, about 200 MB
  std::size_t memoryBytes = 128u << 20;
};

enum class PictureKind { flashcard, outline, coloring, poster };

struct Picture {
  std::shared_ptr<const std::string> bytes;
  const char *contentType;
};

/// One icon set of the emoji packages: SVG bodies by name, with the package's aliases resolved.
class IconSet {
 public:
  /// Reads an icons.json of an @iconify-json package; an empty set when the file is missing or unreadable.
  static IconSet load(const std::filesystem::path &iconsJson);
  /// A complete SVG document for the icon, or nothing when the set has no icon of that name.
  std::optional<std::string> svg(const std::string &name) const;
  /// The inner drawing and its view box size, for composing several icons into one picture.
  struct Icon {
    std::string body;
    double width = 32, height = 32;
  };
  const Icon *find(const std::string &name) const;
  std::size_t size() const { return icons_.size(); }

 private:
  std::unordered_map<std::string, Icon> icons_;
};

/// The content host: pictures, outlines, coloring pages and poem posters under "/paxolune/...".
/// Real emoji drawings where the slug names one, generated pictures otherwise; every picture is made
/// once, kept on disk for the next run and in memory for this one.
class ContentHost {
 public:
  ContentHost(std::filesystem::path iconSetsFolder, std::filesystem::path cacheFolder,
              PictureCacheBudget budget = {});

  /// Folder and file names accepted in content addresses: lower-case words joined by "-" (a leading "_"
  /// allowed), nothing that could leave the cache folder.
  static bool isSafeName(const std::string &name);

  /// The picture for an address; `group` and `slug` must have passed `isSafeName`.
  Picture get(PictureKind kind, const std::string &group, const std::string &slug);

  /// The emoji name drawn for a slug, or nothing when the slug gets a generated picture.
  std::optional<std::string> emojiNameFor(const std::string &slug, bool outline);

 private:
  std::string make(PictureKind kind, const std::string &slug);
  std::optional<std::string> coloringFromOutlines(const std::string &slug);
  void loadIconSets();
  /// The disk cache's files as they were left by an earlier run, oldest first, into the disk budget.
  void adoptDiskCache();
  void keepOnDisk(const std::filesystem::path &file, const std::string &bytes);

  std::filesystem::path iconSetsFolder_;
  std::filesystem::path cacheFolder_;
  std::once_flag iconsLoaded_;
  IconSet colour_;
  IconSet outline_;
  std::mutex memoryLock_;
  ByteBudget memoryBudget_;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> memory_;
  std::mutex diskLock_;
  std::once_flag diskAdopted_;
  ByteBudget diskBudget_;
};

}  // namespace paxolune::service
