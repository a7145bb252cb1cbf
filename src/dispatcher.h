#pragma once

#include "runtime/app.h"

namespace paxolune {

/** Answers the application's seven commands by exact name; any other name is not handled here. */
bool command_dispatch(App& app, Invocation& call);

}  // namespace paxolune
