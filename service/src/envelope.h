#pragma once
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace paxolune::service {

using json = nlohmann::json;

/// Reply codes of the envelope. 0 is success; the others tell the page why a request was refused.
namespace codes {
inline constexpr int ok = 0;
inline constexpr int badInput = 400;
inline constexpr int signedOut = 401;      // also the HTTP status: expired or unknown access token
inline constexpr int notFound = 404;       // the pages rely on 404 for "this device is unknown"
inline constexpr int tooLarge = 413;
inline constexpr int internal = 500;
inline constexpr int wrongCode = 40001;    // sign-in code does not match
inline constexpr int codeExpired = 40002;  // no live code for this address
inline constexpr int tooManyTries = 40003;    // this code's tries are used up, or this address or client is paused
inline constexpr int codeTooSoon = 40004;     // a code was sent a moment ago, or too many this hour
inline constexpr int refreshRefused = 40101;
inline constexpr int tooManyDevices = 42901;  // one client registered too many new devices this hour
}  // namespace codes

/// A refusal the page shows to the user: an envelope with a non-zero code. Input checks throw it so that
/// every handler reads as a straight list of checks; the route wrapper turns it into the reply.
struct Refusal : std::runtime_error {
  Refusal(int code, const std::string &msg, int httpStatus = 200, std::int64_t retryAfterSeconds = 0)
      : std::runtime_error(msg), code(code), httpStatus(httpStatus), retryAfterSeconds(retryAfterSeconds) {}
  int code;
  int httpStatus;
  /// When above 0, the reply says (Retry-After) how long the client has to wait before asking again.
  std::int64_t retryAfterSeconds;
};

json envelope(int code, const std::string &msg);
json successEnvelope(json data);

/// Writes the envelope as the JSON body of the response, with the given HTTP status.
void sendEnvelope(httplib::Response &res, const json &body, int httpStatus = 200);

}  // namespace paxolune::service
