#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace paxolune {
// Ordered, so records reach the page with their keys in the documented order.
using Json = nlohmann::ordered_json;

/**
 * The JSON text of an answer for the page. Texts from outside (file names, a service's status
 * line, the user's folders) need not be UTF-8: their invalid bytes become U+FFFD instead of
 * failing the whole answer.
 */
inline std::string json_for_page(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace paxolune
