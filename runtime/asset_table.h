// The front end compiled into the executable: brotli streams (fonts as they are) looked up through
// a perfect-hash index over their paths (both generated at build time by context/generate/assets.mjs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace paxolune {

/** How an entry's bytes are stored in the executable. */
enum class AssetStorage : std::uint8_t {
  brotli,  // one brotli stream, decompressed on every request
  raw,     // the file itself, served straight from constant data (the fonts)
};

struct AssetEntry {
  const char* path;
  const unsigned char* bytes;
  std::size_t stored_size;
  std::size_t original_size;
  AssetStorage storage = AssetStorage::brotli;
};

/**
 * The bytes of an answer: a view of the executable's constant data for an entry stored raw (no
 * copy, nothing to free), or a buffer decompressed for this one answer.
 */
class AssetBytes {
 public:
  AssetBytes() = default;
  static AssetBytes constant(std::span<const std::uint8_t> bytes) {
    AssetBytes b;
    b.constant_ = bytes;
    b.is_constant_ = true;
    return b;
  }
  static AssetBytes owned(std::vector<std::uint8_t> bytes) {
    AssetBytes b;
    b.owned_ = std::move(bytes);
    return b;
  }
  bool is_constant() const { return is_constant_; }
  std::span<const std::uint8_t> view() const { return is_constant_ ? constant_ : std::span<const std::uint8_t>(owned_); }
  std::size_t size() const { return view().size(); }
  /** Hands the owned buffer over (empty for constant bytes). */
  std::vector<std::uint8_t> take_owned() { return std::move(owned_); }

 private:
  std::span<const std::uint8_t> constant_;
  std::vector<std::uint8_t> owned_;
  bool is_constant_ = false;
};

struct AssetDisplacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

struct AssetTable {
  std::uint64_t key;
  std::span<const AssetDisplacement> pairs;
  std::span<const AssetEntry> entries;
};

struct Hash128 {
  std::uint64_t h1;
  std::uint64_t h2;
};

/** SipHash-1-3 with a 128-bit result. */
Hash128 siphash13_128(std::string_view bytes, std::uint64_t k0, std::uint64_t k1);

/** A request path as a table key: rooted paths stay, others are joined onto "/". */
std::string asset_key(std::string_view path);

class AssetProvider {
 public:
  explicit AssetProvider(const AssetTable& table) : table_(&table) {}

  /** The entry stored under the key, or nothing. */
  const AssetEntry* find(std::string_view key) const;
  /** A copy of the file's bytes, or nothing for a missing asset or a corrupt stream. */
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  /** The file's bytes without copying what is stored raw; nothing as for `get`. */
  std::optional<AssetBytes> read(std::string_view key) const;
  std::span<const AssetEntry> iter() const { return table_->entries; }

 private:
  const AssetTable* table_;
};

struct ServedAsset {
  int status = 200;  // 200, or 404 when nothing answers
  std::string path;  // the asset that answered
  std::string content_type;
  AssetBytes bytes;
};

/**
 * Answers a request path the way the page expects: the file itself, then the path with ".html",
 * then with "/index.html", and finally the page itself so routes reload into the single page.
 * Fonts are the exception: a missing font answers 404, so the page learns there is no font.
 */
ServedAsset serve_asset(const AssetProvider& provider, std::string_view request_path);

/** The content type for a file name, from its extension. */
std::string content_type_for(std::string_view path);

}  // namespace paxolune
