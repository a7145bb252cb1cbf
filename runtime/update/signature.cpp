/*
 * Decides whether a bundle is the release it was offered as, using minisign keys and signatures.
 * Texts are split into lines, decoded from base64 and cut into fixed-size fields; libsodium then
 * checks one signature over the bundle and a second over the first signature plus the trusted
 * comment. Only after both hold does the release check read version and target from that comment,
 * and that order must be kept. The entry point that takes just texts and a bundle stops after the
 * two signature checks.
 */
#include "runtime/update/signature.h"

#include "runtime/update/version.h"

#include <sodium.h>

#include <optional>
#include <vector>

namespace paxolune::update {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::vector<std::uint8_t>> base64(std::string_view text) {
  text = trim(text);
  // Three bytes for each four characters, plus three spare for an incomplete last group: 56
  // characters get 45 bytes of room for the 42 of a public key.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium reports where it stopped instead of failing on leftover text,
  // so that position must be compared with the text's own end.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

/** The file's lines: the text itself, or the text that its one-line base64 form decodes to. */
std::optional<std::vector<std::string>> file_lines(std::string_view text) {
  std::string file;
  text = trim(text);
  if (text.rfind("untrusted comment:", 0) == 0) {
    file = std::string(text);
  } else {
    auto decoded = base64(text);
    if (!decoded) return std::nullopt;
    file.assign(decoded->begin(), decoded->end());
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= file.size()) {
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    // Carriage returns and blank lines are dropped, so the line indexes used by the parsers count
    // only lines with text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.empty() || lines[0].rfind("untrusted comment:", 0) != 0) return std::nullopt;
  return lines;
}

std::string hex(std::span<const std::uint8_t> bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Key ids are little-endian numbers; print them as the number reads.
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    // High half first within a byte: the bytes 0x01 0x2A print as "2A01".
    out += digits[*it >> 4];
    out += digits[*it & 15];
  }
  return out;
}

bool ensure_sodium() {
  // The static runs sodium_init once and later calls reuse the answer. It returns 1 when the
  // library was already initialised, hence the test for >= 0.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view text) {
  auto lines = file_lines(text);
  if (!lines || lines->size() < 2) return fail("the update public key is not a minisign public key");
  auto bytes = base64((*lines)[1]);
  if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
    return fail("the update public key is not a minisign Ed25519 public key");
  PublicKey key;
  // The 42 bytes are a two-letter algorithm mark, an 8-byte key id and a 32-byte key; the exact
  // size test above keeps these copies in range.
  std::copy(bytes->begin() + 2, bytes->begin() + 10, key.key_id.begin());
  std::copy(bytes->begin() + 10, bytes->end(), key.key.begin());
  return key;
}

Result<Signature> parse_signature(std::string_view text) {
  auto lines = file_lines(text);
  if (!lines || lines->size() < 4) return fail("the update signature is not a minisign signature");
  auto bytes = base64((*lines)[1]);
  if (!bytes || bytes->size() != 74 || (*bytes)[0] != 'E' || ((*bytes)[1] != 'D' && (*bytes)[1] != 'd'))
    return fail("the update signature is not a minisign Ed25519 signature");
  static constexpr std::string_view kTrusted = "trusted comment: ";
  if ((*lines)[2].rfind(kTrusted, 0) != 0) return fail("the update signature has no trusted comment");
  auto global = base64((*lines)[3]);
  if (!global || global->size() != 64) return fail("the update signature's global signature is malformed");
  Signature s;
  // With `D` the signature covers a hash of the bundle, with `d` the bundle itself; verify
  // branches on this.
  s.prehashed = (*bytes)[1] == 'D';
  std::copy(bytes->begin() + 2, bytes->begin() + 10, s.key_id.begin());
  // What remains of the 74 bytes after the mark and the key id is the 64-byte signature.
  std::copy(bytes->begin() + 10, bytes->end(), s.signature.begin());
  s.trusted_comment = (*lines)[2].substr(kTrusted.size());
  std::copy(global->begin(), global->end(), s.global_signature.begin());
  return s;
}

Status verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> bundle) {
  if (!ensure_sodium()) return fail("the signature check cannot start (libsodium failed to initialise)");
  // Compared first, so that a wrong key gets a message naming both ids rather than a plain failed
  // check.
  if (key.key_id != signature.key_id)
    return fail("the update was signed with key " + hex(signature.key_id) + ", not with the configured key " +
                hex(key.key_id));
  int checked;
  if (signature.prehashed) {
    // The prehashed form signs a 64-byte unkeyed BLAKE2b digest; another digest size would give a
    // different hash and fail.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), bundle.data(), bundle.size(), nullptr, 0);
    checked = crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data());
  } else {
    checked = crypto_sign_verify_detached(signature.signature.data(), bundle.data(), bundle.size(), key.key.data());
  }
  if (checked != 0) return fail("the update's signature does not verify against the configured public key");
  // The global signature covers the 64 signature bytes followed by the comment text, which ties
  // the comment to this signature. A comment moved over from another release fails here.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) != 0)
    return fail("the update signature's trusted comment does not verify against the configured public key");
  return done();
}

Status verify_texts(std::string_view public_key, std::string_view signature, std::span<const std::uint8_t> bundle) {
  auto key = parse_public_key(public_key);
  if (!key) return key.failure();
  auto parsed = parse_signature(signature);
  if (!parsed) return parsed.failure();
  return verify(*key, *parsed, bundle);
}

namespace {
// The value kept for a name the comment gives more than once; no field's real value has a newline.
constexpr std::string_view kGivenTwice = "\n";
}  // namespace

// Splits at tabs, then at the first colon of each field: `version:0.2.0`, a tab and `target:x`
// give two entries. A field without a colon gets an empty value, and blank fields are skipped.
std::map<std::string, std::string> trusted_fields(std::string_view comment) {
  std::map<std::string, std::string> fields;
  while (!comment.empty()) {
    const std::size_t tab = comment.find('\t');
    std::string_view field = comment.substr(0, tab);
    comment = tab == std::string_view::npos ? std::string_view() : comment.substr(tab + 1);
    field = trim(field);
    if (field.empty()) continue;
    const std::size_t colon = field.find(':');
    std::string name(trim(field.substr(0, colon)));
    std::string value = colon == std::string_view::npos ? std::string() : std::string(trim(field.substr(colon + 1)));
    // A name given twice is ambiguous: keep it marked as such, and the release is refused for it.
    auto [it, added] = fields.emplace(std::move(name), value);
    // A trimmed value cannot be a lone newline, so the mark never collides with a real one.
    if (!added) it->second = kGivenTwice;
  }
  return fields;
}

Status verify_release(std::string_view public_key, std::string_view signature, std::span<const std::uint8_t> bundle,
                      const ExpectedRelease& expected) {
  auto key = parse_public_key(public_key);
  if (!key) return key.failure();
  auto parsed = parse_signature(signature);
  if (!parsed) return parsed.failure();
  if (auto verified = verify(*key, *parsed, bundle); !verified) return verified;

  const auto fields = trusted_fields(parsed->trusted_comment);
  for (const auto& [name, value] : fields)
    if (value == kGivenTwice) return fail("the update's signature names its " + name + " more than once");
  const auto version = fields.find("version");
  if (version == fields.end() || version->second.empty())
    return fail("the update's signature does not name the version it was signed for");
  // Signed and offered versions must compare equal, so an older bundle with a valid signature
  // cannot pass under a newer number.
  const auto signed_version = SemVer::parse(version->second);
  const auto offered = SemVer::parse(expected.offered_version);
  if (!signed_version || !offered || compare(*signed_version, *offered) != 0)
    return fail("the update was offered as " + expected.offered_version + " but its signature is for version " +
                version->second);
  // Agreement between offer and signature is not enough: with 0.3.0 running, a signed 0.2.0 is
  // refused.
  if (!is_newer(version->second, expected.running_version))
    return fail("the signed update " + version->second + " is not newer than the running " + expected.running_version);
  // The target is compared as exact text, and only when the comment carries one.
  if (const auto target = fields.find("target"); target != fields.end() && target->second != expected.target)
    return fail("the update is signed for " + target->second + ", not for " + expected.target);
  return done();
}

}  // namespace paxolune::update
