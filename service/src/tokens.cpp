/*
 * Draws random tokens and sign-in codes and hashes text through libsodium; each public function
 * first makes sure the library is initialised.
 */
#include "tokens.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace paxolune::service {
namespace {

void ensureSodium() {
  // The static runs this once, even with concurrent callers; sodium_init returns 1 when already
  // initialised, so only a negative result is failure.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

std::string toHex(const unsigned char *bytes, std::size_t length) {
  // sodium_bin2hex also writes a terminating zero: 32 bytes need 65 characters, and pop_back
  // leaves 64.
  std::string hex(length * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, length);
  hex.pop_back();
  return hex;
}

}  // namespace

std::string newToken() {
  ensureSodium();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return toHex(bytes.data(), bytes.size());
}

std::string newSignInCode() {
  ensureSodium();
  std::string code = std::to_string(randombytes_uniform(1000000));
  // A draw of 42 gets four zeros in front: 000042.
  return std::string(6 - code.size(), '0') + code;
}

std::string sha256Hex(const std::string &text) {
  ensureSodium();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char *>(text.data()), text.size());
  return toHex(digest.data(), digest.size());
}

}  // namespace paxolune::service
