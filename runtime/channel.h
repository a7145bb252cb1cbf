// The host half of the command channel: the WebKit script message handler with reply that the
// page's invoke() posts to, the page script that comes with every page, and, in development and
// tests, the page console copied to standard output.
#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/json.h"
#include "runtime/result.h"

namespace paxolune {

class App;
class MainWindow;

/** The handler name the page posts to (window.webkit.messageHandlers.paxolune). */
inline constexpr const char* kChannelName = "paxolune";
inline constexpr const char* kConsoleChannelName = "paxoluneConsole";

/**
 * The largest call the channel takes, as JSON text. Calls carry names, paths and small JSON
 * bodies for the service (a few KiB); PDF and other bytes are POSTed to the application scheme
 * instead. A larger message is refused before it is parsed, so it cannot hold the main thread.
 */
inline constexpr std::size_t kMaxMessageBytes = 4 * 1024 * 1024;

/** A call as the page posted it. */
struct ChannelCall {
  std::string command;
  Json args;
};

/**
 * Reads one message of the channel. Only the top frame of our page holds the run's `frame_token`
 * (its page script adds it to every message), so a message without it came from a nested frame
 * and is refused. A message over kMaxMessageBytes is refused before it is parsed.
 */
Result<ChannelCall> read_call(std::string_view json_text, std::string_view frame_token);

/** The header that carries the run's token on bytes POSTed to the scheme (set by `postBytes` only). */
inline constexpr const char* kBytesTokenHeader = "X-Paxolune-Token";

/** Installs the handler and the page scripts; answers the run's token, which only the top frame holds. */
std::string install_channel(App& app, MainWindow& window, WebKitUserContentManager* content);

/** Compares a token given by a request with the run's, in time that does not depend on where they differ. */
bool same_token(std::string_view given, std::string_view token);

}  // namespace paxolune
