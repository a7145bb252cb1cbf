// The checks the HTTP plugin makes on what the page asks for, and its limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace paxolune {

/** The largest reply body handed to the page (the service's answers are a few KiB of JSON). */
inline constexpr std::size_t kMaxResponseBytes = 64 * 1024 * 1024;
/** The longest time-out a request may ask for: GLib's timer counts milliseconds in 32 bits. */
inline constexpr std::int64_t kMaxTimeoutMs = 0xFFFFFFFFll;

/** The method in upper case when it is one of the fixed list; why not otherwise. */
Result<std::string> checked_method(std::string_view method);
/** Refuses names that are not HTTP tokens, values with CR, LF or NUL, and headers the client owns. */
Status check_header(std::string_view name, std::string_view value);
/** No time-out for none, zero or less; at most kMaxTimeoutMs. */
std::optional<std::int64_t> clamped_timeout_ms(std::optional<std::int64_t> requested);

}  // namespace paxolune
