// The application context as the build writes it down: plain literals generated from the
// checked-in data in context/. Start-up turns them into an AppContext (context.h).
#pragma once

#include <cstddef>
#include <span>

namespace paxolune {

struct CompiledWindow {
  const char* label;
  const char* url;
  const char* title;
  int width;
  int height;
  int min_width;
  int min_height;
};

/** One granted command: its key, the window-label pattern, and its command scope (0 for none). */
struct CompiledGrant {
  const char* key;
  const char* window_pattern;
  int scope_id;
};

enum class ScopeKind { url, path };

/** One scope entry: a command scope (id > 0) or the global scope of a plugin (id 0). */
struct CompiledScopeEntry {
  int scope_id;
  const char* plugin;
  bool deny;
  ScopeKind kind;
  const char* pattern;
};

struct CompiledContext {
  const char* product_name;
  const char* version;
  const char* identifier;
  const char* dev_url;
  const char* frontend_dist;
  const char* service_base;
  CompiledWindow window;
  std::span<const char* const> icons;
  const char* updater_config_json;
  std::span<const CompiledGrant> grants;
  std::span<const CompiledScopeEntry> scopes;
  std::span<const unsigned char> default_icon_rgba;
};

/** The context of this build (generated). */
const CompiledContext& compiled_context();

}  // namespace paxolune
