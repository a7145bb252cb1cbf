// Detached Ed25519 signatures of update bundles, in minisign's documented file forms:
//
//   public key file:  "untrusted comment: <text>\n" base64("Ed" | key id (8) | public key (32)) "\n"
//   signature file:   "untrusted comment: <text>\n" base64(alg (2) | key id (8) | signature (64)) "\n"
//                     "trusted comment: <text>\n" base64(global signature (64)) "\n"
//
// alg "ED" signs the BLAKE2b-512 digest of the bundle, "Ed" the bundle itself. The global signature
// covers the signature bytes followed by the trusted comment, so the comment cannot be swapped.
// Settings and manifests carry either file as its base64 text (one line) or as the text itself.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace paxolune::update {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = true;  // "ED"
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

Result<PublicKey> parse_public_key(std::string_view text);
Result<Signature> parse_signature(std::string_view text);

/** Checks the bundle against the key; the error says why it is refused. */
Status verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> bundle);

/** Parses both texts and verifies; for callers that hold the texts only. */
Status verify_texts(std::string_view public_key, std::string_view signature, std::span<const std::uint8_t> bundle);

/**
 * The fields of a trusted comment written by the release tool: tab-separated "name:value" pairs
 * ("timestamp:1765000000\tfile:paxolune-0.2.0-linux-x86_64\thashed\tversion:0.2.0\ttarget:linux-x86_64");
 * a bare word is a field with an empty value.
 */
std::map<std::string, std::string> trusted_fields(std::string_view comment);

/** What the host expects a bundle to be: the release it was offered, for the machine it runs on. */
struct ExpectedRelease {
  std::string offered_version;
  std::string running_version;
  std::string target;  // "linux-x86_64"
};

/**
 * Verifies the bundle and then what its signature says of it: the version signed into the trusted
 * comment must be the offered one and newer than the running one, and a signed target must be this
 * machine's. The manifest's own version is not signed, so a genuine older bundle offered under a
 * newer version number is refused here.
 */
Status verify_release(std::string_view public_key, std::string_view signature, std::span<const std::uint8_t> bundle,
                      const ExpectedRelease& expected);

}  // namespace paxolune::update
