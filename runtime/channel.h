// The host half of the command channel: the WebKit script message handler with reply that the
// page's invoke() posts to, the page script that comes with every page, and, in development and
// tests, the page console copied to standard output.
#pragma once

#include <webkit2/webkit2.h>

namespace paxolune {

class App;
class MainWindow;

/** The handler name the page posts to (window.webkit.messageHandlers.paxolune). */
inline constexpr const char* kChannelName = "paxolune";
inline constexpr const char* kConsoleChannelName = "paxoluneConsole";

void install_channel(App& app, MainWindow& window, WebKitUserContentManager* content);

}  // namespace paxolune
