#pragma once

#include <nlohmann/json.hpp>

namespace paxolune {
// Ordered, so records reach the page with their keys in the documented order.
using Json = nlohmann::ordered_json;
}  // namespace paxolune
