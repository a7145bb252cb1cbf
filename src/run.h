#pragma once

namespace paxolune {

/** Starts the application and returns its exit status when the event loop ends. */
int run(int argc, char** argv);

}  // namespace paxolune
