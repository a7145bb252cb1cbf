/*
 * Turns the compiled-in literals into an AppContext on the heap, or into a failure. build_context
 * checks the version, the development URL and the updater JSON in that order, then builds the
 * authority from the same literals and the app's paths. The first step that fails ends the build,
 * so no half-filled context gets out.
 */
#include "runtime/context.h"

#include <glib.h>

#include <charconv>

#include "runtime/gobject.h"

namespace paxolune {
namespace {

// Accepts one whole decimal field: "10" gives 10, while "", "01", "-1" and "3-beta" fail, as does
// a number too large for unsigned. Comparing end with the end of the text is what refuses trailing
// characters.
bool parse_number(std::string_view text, unsigned& out) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Result<Version> Version::parse(std::string_view text) {
  Version v;
  v.text = std::string(text);
  const std::size_t first = text.find('.');
  const std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
  if (second == std::string_view::npos || !parse_number(text.substr(0, first), v.major) ||
      !parse_number(text.substr(first + 1, second - first - 1), v.minor) ||
      !parse_number(text.substr(second + 1), v.patch))
    return fail("version \"" + std::string(text) + "\" is not a semantic version");
  return v;
}

Result<std::unique_ptr<AppContext>> build_context(const CompiledContext& compiled, AssetProvider assets) {
  auto version = Version::parse(compiled.version);
  if (!version) return version.failure();

  GErrorSlot error;
  if (!g_uri_is_valid(compiled.dev_url, G_URI_FLAGS_NONE, error.out()))
    return fail("development URL \"" + std::string(compiled.dev_url) + "\" does not parse: " + error.message());

  Json plugin_config = Json::object();
  try {
    plugin_config["updater"] = Json::parse(compiled.updater_config_json);
  } catch (const std::exception& e) {
    return fail(std::string("updater configuration does not parse: ") + e.what());
  }

  AppPaths paths = AppPaths::for_identifier(compiled.identifier);
  auto authority = Authority::build(compiled, paths);
  if (!authority) return authority.failure();

  const CompiledWindow& w = compiled.window;
  // paths is moved only here, after Authority::build has used it.
  auto context = std::unique_ptr<AppContext>(new AppContext{
      compiled.product_name,
      std::move(*version),
      compiled.identifier,
      compiled.dev_url,
      compiled.service_base,
      WindowConfig{w.label, w.url, w.title, w.width, w.height, w.min_width, w.min_height},
      std::move(plugin_config),
      std::move(paths),
      compiled.default_icon_rgba,
      std::move(*authority),
      assets,
  });
  return context;
}

}  // namespace paxolune
