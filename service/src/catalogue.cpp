/*
 * Turns catalogue text into ready-to-send JSON records once, then answers lookups by copying from
 * them. The built-in text and any other text take the same path through fromJsonText, which checks
 * each template and topic before storing it and throws at the first bad one, so a half-filled
 * catalogue never reaches a caller. Templates are sorted after loading, while topics keep their
 * file order because the active one is remembered by index. The lookups are const and change
 * nothing.
 */
#include "catalogue.h"

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>

namespace paxolune::service {

// The extern gives this const array external linkage; without it the name would be private to this
// source file. It is converted to std::string, so the text must end with a zero byte.
extern const char kCatalogueJson[];

namespace {

const std::vector<std::string> kCategories = {"learn", "puzzle", "craft", "card", "story", "family"};

// The icon keys the pages can draw: the shared icon table, plus the two that only the category page
// knows. Any other key would quietly show the fallback calculator.
const std::set<std::string> kIcons = {
    "calculator", "pen-tool", "git-branch", "dot",    "languages", "image",    "search",
    "grid-3x3",   "palette",  "bird",       "pencil", "list-checks", "scissors", "help-circle",
    "message-circle-question", "scroll-text", "leaf", "book-marked", "users", "feather", "globe",
    "baby",       "award",    "mail",       "link-2", "list-ordered"};

// Being noreturn lets callers use a value straight after its check, as textField does with its
// iterator.
[[noreturn]] void malformed(const std::string &why) { throw std::runtime_error("catalogue: " + why); }

// A missing key, a null and a number are all refused alike, but an empty string passes.
std::string textField(const json &record, const char *key) {
  auto found = record.find(key);
  if (found == record.end() || !found->is_string()) malformed(std::string("missing text field ") + key);
  return found->get<std::string>();
}

}  // namespace

bool Catalogue::isCategory(const std::string &key) {
  return std::find(kCategories.begin(), kCategories.end(), key) != kCategories.end();
}

Catalogue Catalogue::builtIn() { return fromJsonText(kCatalogueJson); }

Catalogue Catalogue::fromJsonText(const std::string &text) {
  // The false turns off parse exceptions: bad syntax comes back as a discarded value, which the
  // next check reports through malformed.
  json data = json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) malformed("not a JSON object");

  // Codes the front end has built are offered (status 1); the others show as in development (2);
  // withdrawn ones stay listed but hidden (0), so search leaves them out.
  auto codeSet = [&data](const char *key) {
    // An absent key gives an empty set, and a code listed twice counts once.
    std::set<std::string> codes;
    const json list = data.value(key, json::array());
    if (!list.is_array()) malformed(std::string(key) + " is not a list of codes");
    for (const auto &code : list) {
      if (!code.is_string()) malformed(std::string(key) + " is not a list of codes");
      codes.insert(code.get<std::string>());
    }
    return codes;
  };
  const std::set<std::string> available = codeSet("available"), hidden = codeSet("hidden");

  Catalogue catalogue;
  std::int64_t id = 1;
  for (const auto &entry : data.at("templates")) {
    std::string code = textField(entry, "code");
    std::string category = textField(entry, "category");
    if (!isCategory(category)) malformed("unknown category " + category + " for " + code);
    const std::string icon = textField(entry, "icon");
    if (!kIcons.count(icon)) malformed("unknown icon " + icon + " for " + code);
    // Presence is tested first because reading a missing key with [] on a const json is undefined.
    // A fraction such as 1.5 is refused.
    if (!entry.contains("sort_order") || !entry["sort_order"].is_number_integer())
      malformed("sort_order of " + code + " is not an integer");
    const json tags = entry.value("tags", json::array());
    if (!tags.is_array() || !std::all_of(tags.begin(), tags.end(), [](const json &tag) { return tag.is_string(); }))
      malformed("tags of " + code + " are not a list of texts");
    // Ids count from 1 in file order, before sorting: templates with sort_order 20 and 10 get ids
    // 1 and 2 but are listed as 2, 1. Inserting a template in the data therefore shifts the ids
    // after it. For the status, hidden is tested first, so a code in both sets gets 0.
    catalogue.templates_.push_back(json{{"id", id++},
                                        {"code", code},
                                        {"title", textField(entry, "title")},
                                        {"description", textField(entry, "description")},
                                        {"category", category},
                                        {"icon", icon},
                                        {"status", hidden.count(code) ? 0 : available.count(code) ? 1 : 2},
                                        {"sort_order", entry.at("sort_order").get<int>()},
                                        {"tags", tags}});
  }
  // A stable sort keeps templates with equal sort_order in file order, so the listing is the same
  // on each load.
  std::stable_sort(catalogue.templates_.begin(), catalogue.templates_.end(),
                   [](const json &a, const json &b) { return a["sort_order"].get<int>() < b["sort_order"].get<int>(); });

  // Empty is allowed: the pages then draw the topic in their own orange.
  static const std::regex colourForm("^(#[0-9A-Fa-f]{6})?$");

  // Declared outside the topic loop so that item ids are unique across topics: if the first topic
  // has three items, the second starts at 4.
  std::int64_t itemId = 1;
  for (const auto &entry : data.at("topics")) {
    const std::string slug = textField(entry, "slug");
    const std::string colour = textField(entry, "theme_color");
    if (!std::regex_match(colour, colourForm)) malformed("theme_color of " + slug + " is not #RRGGBB or empty");
    json items = json::array();
    for (const auto &item : entry.at("items")) {
      const std::string code = textField(item, "template_code");
      json params = item.value("recommended_params", json::object());
      if (!params.is_object()) malformed("recommended_params of " + code + " in " + slug + " is not an object");
      // Empty parameters are sent as an empty string rather than "{}".
      items.push_back(json{{"id", itemId++},
                           {"template_code", code},
                           {"caption", textField(item, "caption")},
                           // Parameters travel as JSON text, so the page's key normalisation never touches them.
                           {"recommended_params", params.empty() ? std::string() : params.dump()}});
    }
    if (entry.value("active", false)) {
      if (catalogue.active_) malformed("more than one active topic");
      // Taken before the push_back below, so the size equals the index this topic is about to get:
      // 0 for the first, 1 for the second. Index 0 still counts as set, because the check above
      // asks whether the optional holds a value.
      catalogue.active_ = catalogue.topics_.size();
    }
    catalogue.topics_.push_back(json{{"slug", slug},
                                     {"title", textField(entry, "title")},
                                     {"subtitle", textField(entry, "subtitle")},
                                     {"description", textField(entry, "description")},
                                     {"theme_color", colour},
                                     {"cover_emoji", textField(entry, "cover_emoji")},
                                     {"items", std::move(items)}});
  }
  return catalogue;
}

// An absent filter lets everything through, and two given filters must both match. When nothing
// matches, the result is an empty array, not null or an error. Without a status filter, hidden
// templates are included.
json Catalogue::templates(const std::optional<std::string> &category, const std::optional<int> &status) const {
  json list = json::array();
  for (const auto &entry : templates_) {
    if (category && entry["category"] != *category) continue;
    if (status && entry["status"] != *status) continue;
    list.push_back(entry);
  }
  return list;
}

std::optional<json> Catalogue::activeTopic() const {
  if (!active_) return std::nullopt;
  return topics_[*active_];
}

// Scans in file order and returns a copy of the first match, or nothing for an unknown slug.
std::optional<json> Catalogue::topic(const std::string &slug) const {
  for (const auto &entry : topics_)
    if (entry["slug"] == slug) return entry;
  return std::nullopt;
}

}  // namespace paxolune::service
