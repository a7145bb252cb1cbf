/*
 * Reads the system clock as milliseconds and turns such counts into UTC text, keeping no state
 * between calls.
 */
#include "time_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace paxolune::service {

std::int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string isoUtcFromMillis(std::int64_t epochMillis) {
  // 1500 splits into 1 second and 500 milliseconds, giving 1970-01-01T00:00:01.500Z.
  std::time_t seconds = static_cast<std::time_t>(epochMillis / 1000);
  int millis = static_cast<int>(epochMillis % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

}  // namespace paxolune::service
