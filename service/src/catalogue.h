#pragma once
#include <optional>
#include <string>
#include <vector>

#include "envelope.h"

namespace paxolune::service {

/// The template catalogue and the topics, the same for every account. Read once from the data file
/// that is compiled into the stand-in (service/data/catalogue.json).
class Catalogue {
 public:
  /// Throws std::runtime_error naming the fault when the text is not a well-formed catalogue.
  static Catalogue fromJsonText(const std::string &text);
  static Catalogue builtIn();

  static bool isCategory(const std::string &key);

  /// Templates in ascending `sort_order`, optionally of one category and one status.
  json templates(const std::optional<std::string> &category, const std::optional<int> &status) const;
  std::optional<json> activeTopic() const;
  std::optional<json> topic(const std::string &slug) const;

 private:
  std::vector<json> templates_;
  std::vector<json> topics_;
  std::optional<std::size_t> active_;
};

}  // namespace paxolune::service
