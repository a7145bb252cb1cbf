// The application context: everything the host starts from, built once at start-up from the
// compiled-in literals. A literal that does not parse makes the whole context fail.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "runtime/app_paths.h"
#include "runtime/asset_table.h"
#include "runtime/authority.h"
#include "runtime/compiled_context.h"
#include "runtime/json.h"
#include "runtime/result.h"

namespace paxolune {

struct Version {
  unsigned major = 0, minor = 0, patch = 0;
  std::string text;
  static Result<Version> parse(std::string_view text);
};

struct WindowConfig {
  std::string label, url, title;
  int width, height, min_width, min_height;
};

struct AppContext {
  std::string product_name;
  Version version;
  std::string identifier;
  std::string dev_url;
  std::string service_base;
  WindowConfig window;
  Json plugin_config;  // by plugin name; only the updater has one
  AppPaths paths;
  std::span<const unsigned char> default_icon_rgba;  // 32 x 32 RGBA, borrowed from constant data
  Authority authority;
  AssetProvider assets;
};

/** Builds the context; a failure names the literal that did not parse. */
Result<std::unique_ptr<AppContext>> build_context(const CompiledContext& compiled, AssetProvider assets);

}  // namespace paxolune
