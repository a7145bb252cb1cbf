// The release an update endpoint offers: its JSON reply read into a checked record.
//   {"version": "0.2.0", "pub_date": "2026-12-01T08:00:00Z", "notes": "...",
//    "url": "http://host/releases/paxolune-0.2.0-linux-x86_64", "signature": "<minisign signature>"}
#pragma once

#include <string>
#include <string_view>

#include "runtime/json.h"
#include "runtime/result.h"

namespace paxolune::update {

struct Release {
  std::string version;
  std::string date;   // may be empty
  std::string notes;  // may be empty
  std::string url;
  std::string signature;
  Json raw;
};

/** Reads the endpoint's reply; a malformed reply is an error naming what is wrong. */
Result<Release> parse_release(std::string_view text);

}  // namespace paxolune::update
