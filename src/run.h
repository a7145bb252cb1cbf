#pragma once

#include "runtime/app.h"

namespace paxolune {

/**
 * The application as it starts: the built-in parts, then opener, file system, process, updater,
 * dialog, HTTP and the credential store in this order, the menu as the setup hook, and the
 * dispatcher of the application's own commands.
 */
AppBuilder make_app_builder();

/** Starts the application and returns its exit status when the event loop ends. */
int run(int argc, char** argv);

}  // namespace paxolune
