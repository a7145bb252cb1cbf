#pragma once
#include <cstdint>
#include <string>

namespace paxolune::service {

/// Milliseconds since the epoch, from the system clock.
std::int64_t nowMillis();

/// "2026-12-17T06:10:15.123Z": ISO 8601 in UTC with an explicit zone, which the pages hand to Date().
std::string isoUtcFromMillis(std::int64_t epochMillis);

}  // namespace paxolune::service
