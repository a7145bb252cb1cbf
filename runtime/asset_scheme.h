// Our own URL scheme: serves the embedded front end, and takes the plugin calls that carry
// bytes (a POST to /.paxolune/invoke), which typed arrays cannot take over the message channel.
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>

namespace paxolune {

class App;

inline constexpr const char* kSchemeName = "paxolune";
inline constexpr const char* kBytesCallPath = "/.paxolune/invoke";
/** The whole address of that call, as the page's `postBytes` sends it. */
inline constexpr const char* kBytesCallUrl = "paxolune://localhost/.paxolune/invoke";
/** The most bytes one such call carries: far above the largest sheet PDF, so no real save is refused. */
inline constexpr std::size_t kMaxBytesCallBytes = 256 * 1024 * 1024;

void register_asset_scheme(App& app, WebKitWebContext* context);

}  // namespace paxolune
