#pragma once
#include <string>

namespace paxolune::service {

/// A fresh opaque token: 32 random bytes as 64 lower-case hexadecimal digits.
std::string newToken();

/// A fresh six-digit sign-in code, uniformly drawn, leading zeros kept.
std::string newSignInCode();

/// SHA-256 of the text as hexadecimal. Tokens and codes are kept only in this form, so a copy of the
/// database gives nobody a session.
std::string sha256Hex(const std::string &text);

}  // namespace paxolune::service
