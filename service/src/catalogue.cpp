#include "catalogue.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace paxolune::service {

extern const char kCatalogueJson[];

namespace {

const std::vector<std::string> kCategories = {"learn", "puzzle", "craft", "card", "story", "family"};

[[noreturn]] void malformed(const std::string &why) { throw std::runtime_error("catalogue: " + why); }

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
  json data = json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) malformed("not a JSON object");

  // Codes the front end has built are offered (status 1); the others show as in development (2).
  std::set<std::string> available;
  for (const auto &code : data.value("available", json::array())) available.insert(code.get<std::string>());

  Catalogue catalogue;
  std::int64_t id = 1;
  for (const auto &entry : data.at("templates")) {
    std::string code = textField(entry, "code");
    std::string category = textField(entry, "category");
    if (!isCategory(category)) malformed("unknown category " + category + " for " + code);
    catalogue.templates_.push_back(json{{"id", id++},
                                        {"code", code},
                                        {"title", textField(entry, "title")},
                                        {"description", textField(entry, "description")},
                                        {"category", category},
                                        {"icon", textField(entry, "icon")},
                                        {"status", available.count(code) ? 1 : 2},
                                        {"sort_order", entry.at("sort_order").get<int>()},
                                        {"tags", entry.value("tags", json::array())}});
  }
  std::stable_sort(catalogue.templates_.begin(), catalogue.templates_.end(),
                   [](const json &a, const json &b) { return a["sort_order"].get<int>() < b["sort_order"].get<int>(); });

  std::int64_t itemId = 1;
  for (const auto &entry : data.at("topics")) {
    json items = json::array();
    for (const auto &item : entry.at("items")) {
      json params = item.value("recommended_params", json::object());
      items.push_back(json{{"id", itemId++},
                           {"template_code", textField(item, "template_code")},
                           {"caption", textField(item, "caption")},
                           // Parameters travel as JSON text, so the page's key normalisation never touches them.
                           {"recommended_params", params.empty() ? std::string() : params.dump()}});
    }
    if (entry.value("active", false)) {
      if (catalogue.active_) malformed("more than one active topic");
      catalogue.active_ = catalogue.topics_.size();
    }
    catalogue.topics_.push_back(json{{"slug", textField(entry, "slug")},
                                     {"title", textField(entry, "title")},
                                     {"subtitle", textField(entry, "subtitle")},
                                     {"description", textField(entry, "description")},
                                     {"theme_color", textField(entry, "theme_color")},
                                     {"cover_emoji", textField(entry, "cover_emoji")},
                                     {"items", std::move(items)}});
  }
  return catalogue;
}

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

std::optional<json> Catalogue::topic(const std::string &slug) const {
  for (const auto &entry : topics_)
    if (entry["slug"] == slug) return entry;
  return std::nullopt;
}

}  // namespace paxolune::service
