/*
 * Builds the greeting text that answers the page's "greet" command.
 */
#include "src/commands/commands.h"

namespace paxolune {

std::string greet(const std::string& name) { return "Hello, " + name + "! You've been greeted from the 禾萤 host."; }

}  // namespace paxolune
