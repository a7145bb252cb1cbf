/*
 * Decides whether a bundle carries a valid minisign signature and whether that signature names the
 * offered release. Both public functions answer nothing on success and a reason otherwise. They
 * take the signature apart with fileLines and rely on fixed line positions: 1 holds the signature,
 * 2 the trusted comment, 3 the signature that covers that comment. signedReleaseProblem does no
 * cryptography, so its answer means something only after signatureProblem has accepted the same
 * signature text.
 */
#include "release_signature.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace paxolune::service {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text) {
  text = trimmed(text);
  // Room for 3 bytes for each whole group of 4 characters, plus 3 for a rest: the 56 characters of
  // a 42-byte key get 45 bytes.
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char *end = nullptr;
  // Because an end pointer is passed, the decoder may succeed after stopping early at a foreign
  // character, so the place where it stopped must also be the end of the text.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

/// The non-empty lines of a minisign file given as text or as the base64 of its text.
std::optional<std::vector<std::string>> fileLines(std::string_view text) {
  text = trimmed(text);
  std::string file;
  if (text.rfind("untrusted comment:", 0) == 0) {
    file = std::string(text);
  } else {
    auto decoded = fromBase64(text);
    if (!decoded) return std::nullopt;
    file.assign(decoded->begin(), decoded->end());
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Blank lines are dropped, so they cannot shift the positions the callers index. Without a final
  // newline the last line ends at file.size(), and start then lands one past it, which ends the
  // loop.
  while (start < file.size()) {
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.empty() || lines[0].rfind("untrusted comment:", 0) != 0) return std::nullopt;
  return lines;
}

std::optional<std::array<unsigned char, 64>> blake2bOfFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, 64);
  std::vector<char> chunk(1 << 16);
  // The read that reaches the end puts the stream in a failed state but still delivers its bytes,
  // so they are hashed before the loop looks at the stream again. A file of 100000 bytes goes in
  // as 65536 and then 34464.
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(chunk.data()),
                              static_cast<unsigned long long>(in.gcount()));
  }
  std::array<unsigned char, 64> digest{};
  crypto_generichash_final(&state, digest.data(), digest.size());
  return digest;
}

}  // namespace

std::optional<std::string> signatureProblem(std::string_view publicKey, std::string_view signature,
                                            const std::filesystem::path &bundle) {
  if (sodium_init() < 0) return "libsodium could not start";
  auto keyLines = fileLines(publicKey);
  std::optional<std::vector<unsigned char>> key;
  if (keyLines && keyLines->size() >= 2) key = fromBase64((*keyLines)[1]);
  // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the key itself; the offsets 2
  // and 10 used below rely on this check.
  if (!key || key->size() != 42 || (*key)[0] != 'E' || (*key)[1] != 'd') return "the release key is not a minisign public key";

  auto lines = fileLines(signature);
  if (!lines || lines->size() < 4 || (*lines)[2].rfind("trusted comment: ", 0) != 0)
    return "the signature is not a minisign signature file";
  auto signatureBytes = fromBase64((*lines)[1]);
  auto globalBytes = fromBase64((*lines)[3]);
  if (!signatureBytes || signatureBytes->size() != 74 || !globalBytes || globalBytes->size() != 64)
    return "the signature is not a minisign signature file";
  const std::string algorithm((*signatureBytes).begin(), (*signatureBytes).begin() + 2);
  if (algorithm != "ED" && algorithm != "Ed") return "the signature uses an unknown algorithm";
  // Equal key ids prove nothing by themselves, the verification below decides. Checking them first
  // tells a wrong key apart from a changed bundle.
  if (!std::equal(signatureBytes->begin() + 2, signatureBytes->begin() + 10, key->begin() + 2))
    return "the signature was made with another key than the release key";
  const unsigned char *publicKeyBytes = key->data() + 10;
  const unsigned char *detached = signatureBytes->data() + 10;

  bool holds = false;
  if (algorithm == "ED") {
    auto digest = blake2bOfFile(bundle);
    if (!digest) return "the bundle cannot be read";
    holds = crypto_sign_verify_detached(detached, digest->data(), digest->size(), publicKeyBytes) == 0;
  } else {
    std::ifstream in(bundle, std::ios::binary);
    if (!in) return "the bundle cannot be read";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    holds = crypto_sign_verify_detached(detached, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                                        publicKeyBytes) == 0;
  }
  if (!holds) return "the signature does not match the bundle (changed after signing, or signed by another key)";

  // The trusted comment is signed together with the signature, so it cannot be swapped.
  std::vector<unsigned char> signedComment(detached, detached + 64);
  // 17 is the length of the prefix "trusted comment: " checked above. What was signed is the 64
  // raw signature bytes followed by the comment without that prefix, so the order of the two parts
  // matters.
  const std::string comment = (*lines)[2].substr(17);
  signedComment.insert(signedComment.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(globalBytes->data(), signedComment.data(), signedComment.size(), publicKeyBytes) != 0)
    return "the signature's trusted comment was changed";
  return std::nullopt;
}

std::optional<std::string> signedReleaseProblem(std::string_view signature, std::string_view version,
                                                std::string_view target) {
  auto lines = fileLines(signature);
  if (!lines || lines->size() < 3 || (*lines)[2].rfind("trusted comment: ", 0) != 0)
    return "the signature is not a minisign signature file";
  std::string_view comment = std::string_view((*lines)[2]).substr(17);
  std::optional<std::string> signedVersion, signedTarget;
  // Fields are separated by tabs and unknown ones are skipped: version:0.2.0, a tab, then
  // target:linux-x86_64 fills both slots. Without a tab, substr takes the whole rest and the loop
  // ends.
  while (!comment.empty()) {
    const std::size_t tab = comment.find('\t');
    const std::string_view field = trimmed(comment.substr(0, tab));
    comment = tab == std::string_view::npos ? std::string_view() : comment.substr(tab + 1);
    for (auto [name, slot] : {std::pair{std::string_view("version:"), &signedVersion}, std::pair{std::string_view("target:"), &signedTarget}}) {
      if (field.rfind(name, 0) != 0) continue;
      // A slot counts as filled even by an empty value. Refusing a repeat keeps the answer from
      // depending on which of two values is read last.
      if (*slot) return "the signature names its " + std::string(name.substr(0, name.size() - 1)) + " twice";
      *slot = std::string(trimmed(field.substr(name.size())));
    }
  }
  const std::string_view plainVersion = !version.empty() && version.front() == 'v' ? version.substr(1) : version;
  if (!signedVersion) return "the signature does not name the version it was signed for (sign it with the release tool)";
  const std::string_view plainSigned =
      !signedVersion->empty() && signedVersion->front() == 'v' ? std::string_view(*signedVersion).substr(1) : std::string_view(*signedVersion);
  // One leading v is dropped on either side, so v0.2.0 matches 0.2.0. The rest is compared as text
  // and not by precedence, so 0.2.0+a does not match 0.2.0.
  if (plainSigned != plainVersion)
    return "the manifest offers version " + std::string(version) + " but the bundle is signed as " + *signedVersion;
  if (signedTarget && *signedTarget != target)
    return "the bundle is signed for " + *signedTarget + ", not for " + std::string(target);
  return std::nullopt;
}

}  // namespace paxolune::service
