// Errors travel as values: a command either has its answer or the text the caller will see.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace paxolune {

// A type of its own, so that in a Result<std::string> a returned string means success and a
// returned fail(...) means failure.
struct Failure {
  std::string text;
};

inline Failure fail(std::string text) { return Failure{std::move(text)}; }

template <class T>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Needs ok() first: on a failure std::get throws std::bad_variant_access, and error() does the
  // same on a success.
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const std::string& error() const { return std::get<1>(state_).text; }
  // Without T in its type, the copy can be returned as a Result of another type.
  Failure failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

// Fills T where success carries no value, as std::variant cannot hold void.
struct Done {};
using Status = Result<Done>;
inline Status done() { return Done{}; }

}  // namespace paxolune
