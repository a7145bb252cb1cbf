#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace paxolune::service {

/// Which entries to let go so that their sizes stay within a budget, least recently used first.
/// Holds only keys and sizes; the caller keeps the entries themselves and locks around every call.
class ByteBudget {
 public:
  explicit ByteBudget(std::size_t budget) : budget_(budget) {}

  /// Marks the key as just used; false when it is not tracked.
  bool touch(const std::string &key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    order_.splice(order_.begin(), order_, found->second.position);
    return true;
  }

  /// Tracks a new (or resized) entry as the most recent and answers the keys to drop, oldest first.
  /// An entry larger than the whole budget is dropped itself.
  std::vector<std::string> add(const std::string &key, std::size_t size) {
    forget(key);
    order_.push_front(key);
    entries_[key] = Entry{size, order_.begin()};
    used_ += size;
    std::vector<std::string> dropped;
    while (used_ > budget_ && !order_.empty()) {
      dropped.push_back(order_.back());
      forget(order_.back());
    }
    return dropped;
  }

  void forget(const std::string &key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    used_ -= found->second.size;
    order_.erase(found->second.position);
    entries_.erase(found);
  }

  std::size_t used() const { return used_; }
  std::size_t budget() const { return budget_; }

 private:
  struct Entry {
    std::size_t size;
    std::list<std::string>::iterator position;
  };
  std::size_t budget_;
  std::size_t used_ = 0;
  std::list<std::string> order_;  // most recent first
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace paxolune::service
