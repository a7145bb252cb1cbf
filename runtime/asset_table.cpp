/*
 * Finds embedded files through a displacement hash table and turns a request path into an answer
 * with status and content type. serve_asset() tries several names through AssetProvider::read(),
 * which normalises the key, lets find() compute its slot, and returns either a view of constant
 * data or freshly decompressed Brotli bytes. The key form, the hash and the slot formula must
 * agree with how the table was built, or existing assets are reported as missing.
 */
#include "runtime/asset_table.h"

#include <brotli/decode.h>

#include <cstring>

#include "runtime/text.h"

namespace paxolune {
namespace {

// b must stay between 1 and 63, since shifting a 64-bit value by 64 is undefined.
inline std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  void round() {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  }
};

// Assembling the value byte by byte gives the same hash on any byte order and needs no alignment:
// bytes 01 02 followed by zeros give 0x0201.
std::uint64_t load_le64(const unsigned char* p) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// SipHash-1-3 with a 128-bit result: one round for each 8-byte word, then three rounds before each
// half of the output.
Hash128 siphash13_128(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) {
  SipState s{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull ^ 0xeeull, k0 ^ 0x6c7967656e657261ull,
             k1 ^ 0x7465646279746573ull};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() - bytes.size() % 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    const std::uint64_t m = load_le64(data + i);
    s.v3 ^= m;
    s.round();
    s.v0 ^= m;
  }
  // The final word holds the length modulo 256 in its top byte and the 0 to 7 leftover bytes below
  // it. For 10 bytes, whole is 8, bytes 8 and 9 fill the lowest two places and the top byte is 10.
  std::uint64_t last = static_cast<std::uint64_t>(bytes.size() & 0xff) << 56;
  for (std::size_t j = whole; j < bytes.size(); ++j) last |= static_cast<std::uint64_t>(data[j]) << (8 * (j - whole));
  s.v3 ^= last;
  s.round();
  s.v0 ^= last;
  s.v2 ^= 0xee;
  for (int i = 0; i < 3; ++i) s.round();
  const std::uint64_t h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  s.v1 ^= 0xdd;
  for (int i = 0; i < 3; ++i) s.round();
  const std::uint64_t h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  return {h1, h2};
}

std::string asset_key(std::string_view path) {
  std::string text = lossy_utf8(path);
  if (!text.empty() && text.front() == '/') return text;
  return "/" + text;
}

const AssetEntry* AssetProvider::find(std::string_view key) const {
  const auto& entries = table_->entries;
  const auto& pairs = table_->pairs;
  // Both sizes are divisors below, so an empty table must leave here.
  if (entries.empty() || pairs.empty()) return nullptr;
  const Hash128 h = siphash13_128(key, 0, table_->key);
  const auto g = static_cast<std::uint32_t>(h.h1 >> 32);
  const auto f1 = static_cast<std::uint32_t>(h.h1);
  const auto f2 = static_cast<std::uint32_t>(h.h2);
  const AssetDisplacement& d = pairs[g % pairs.size()];
  // With d1 = 2, d2 = 3, f1 = 5, f2 = 4 and 10 entries, the sum is 17 and the slot is 7.
  const std::uint32_t slot = (d.d2 + f1 * d.d1 + f2) % static_cast<std::uint32_t>(entries.size());
  const AssetEntry& entry = entries[slot];
  // An unknown key lands on some slot too, so only comparing the path tells a hit from a miss.
  return key == entry.path ? &entry : nullptr;
}

std::optional<AssetBytes> AssetProvider::read(std::string_view key) const {
  const AssetEntry* entry = find(asset_key(key));
  if (!entry) return std::nullopt;
  if (entry->storage == AssetStorage::raw) {
    if (entry->stored_size != entry->original_size) return std::nullopt;
    return AssetBytes::constant({entry->bytes, entry->stored_size});
  }
  std::vector<std::uint8_t> out(entry->original_size);
  // Brotli reads this as the room in the buffer and overwrites it with the number of bytes
  // written.
  std::size_t decoded = out.size();
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(entry->stored_size, entry->bytes, &decoded, out.data());
  // A stream that does not decode to exactly the recorded size is as good as missing.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry->original_size) return std::nullopt;
  return AssetBytes::owned(std::move(out));
}

std::optional<std::vector<std::uint8_t>> AssetProvider::get(std::string_view key) const {
  auto bytes = read(key);
  if (!bytes) return std::nullopt;
  // Decompressed bytes are moved out; constant ones are copied, so the caller owns the result
  // either way.
  if (!bytes->is_constant()) return bytes->take_owned();
  const auto view = bytes->view();
  return std::vector<std::uint8_t>(view.begin(), view.end());
}

std::string content_type_for(std::string_view path) {
  struct Type {
    std::string_view extension, type;
  };
  static constexpr Type types[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json"}, {".svg", "image/svg+xml"}, {".png", "image/png"},
      {".jpg", "image/jpeg"}, {".ico", "image/x-icon"}, {".ttf", "font/ttf"}, {".otf", "font/otf"},
      {".woff", "font/woff"}, {".woff2", "font/woff2"}, {".wasm", "application/wasm"},
      {".txt", "text/plain; charset=utf-8"}, {".map", "application/json"},
  };
  // The match is case-sensitive, so "A.PNG" falls through to the generic type.
  for (const auto& t : types)
    if (ends_with(path, t.extension)) return std::string(t.type);
  return "application/octet-stream";
}

ServedAsset serve_asset(const AssetProvider& provider, std::string_view request_path) {
  std::string path(request_path);
  if (!path.empty() && path.front() == '/') path.erase(0, 1);
  if (path.empty()) path = "index.html";

  auto answer = [&](const std::string& name, AssetBytes bytes) {
    return ServedAsset{200, asset_key(name), content_type_for(name), std::move(bytes)};
  };
  if (auto bytes = provider.read(path)) return answer(path, std::move(*bytes));
  // A missing font ends here with a 404 instead of receiving the HTML fallback.
  if (path.rfind("fonts/", 0) == 0) return ServedAsset{404, asset_key(path), "text/plain; charset=utf-8", {}};
  // A request for "/help" tries "help", then "help.html", then "help/index.html".
  for (const char* suffix : {".html", "/index.html"}) {
    if (auto bytes = provider.read(path + suffix)) return answer(path + suffix, std::move(*bytes));
  }
  log_line("[assets] asset " + asset_key(path) + " not found; falling back to index.html");
  // The fallback is answered with status 200 and the path of index.html, not the one requested.
  if (auto bytes = provider.read("index.html")) return answer("index.html", std::move(*bytes));
  return ServedAsset{404, asset_key(path), "text/plain; charset=utf-8", {}};
}

}  // namespace paxolune
