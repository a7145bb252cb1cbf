#include "runtime/invocation.h"

#include <cmath>
#include <limits>

#include "runtime/text.h"

namespace paxolune {
namespace {

const char* kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a number";
  }
}

}  // namespace

Reply::Reply(std::string command, std::unique_ptr<Responder> responder)
    : command_(std::move(command)), responder_(std::move(responder)) {}

Reply::~Reply() {
  if (!answered_) reject(command_ + ": the host ended the call without an answer");
}

// A reply counts as answered only once its answer has gone out: one that failed on the way still
// owes the page a rejection, never a silent undefined.
void Reply::resolve(const Json& value) noexcept {
  if (answered_) return;
  try {
    responder_->resolve(json_for_page(value));
    answered_ = true;
  } catch (const std::exception& error) {
    reject(command_ + ": the answer could not be sent: " + error.what());
  } catch (...) {
    reject(command_ + ": the answer could not be sent");
  }
}

void Reply::reject(const std::string& text) noexcept {
  if (answered_) return;
  answered_ = true;
  try {
    responder_->reject(lossy_utf8(text));
  } catch (...) {
    log_line("[channel] the refusal of " + command_ + " could not be sent");
  }
}

// The error travels as what() of an exception, a C string: a NUL in a name the page sent would cut
// the text there, so it is written out as "\0".
static std::string without_nul(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\0') out += "\\0";
    else out += c;
  }
  return out;
}

void Invocation::bad(std::string_view key, std::string_view why) const {
  throw ArgumentError(without_nul("invalid args `" + std::string(key) + "` for command `" + command + "`: " + std::string(why)));
}

const Json* Invocation::lookup(std::string_view key) const {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  return it == args.end() ? nullptr : &*it;
}

std::string Invocation::string_arg(std::string_view key) const {
  const Json* value = lookup(key);
  if (!value || value->is_null()) bad(key, "command " + command + " missing required key " + std::string(key));
  if (!value->is_string()) bad(key, std::string("expected a string, found ") + kind_of(*value));
  return value->get<std::string>();
}

std::optional<std::string> Invocation::optional_string_arg(std::string_view key) const {
  const Json* value = lookup(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) bad(key, std::string("expected a string or null, found ") + kind_of(*value));
  return value->get<std::string>();
}

std::optional<bool> Invocation::optional_bool_arg(std::string_view key) const {
  const Json* value = lookup(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_boolean()) bad(key, std::string("expected a boolean, found ") + kind_of(*value));
  return value->get<bool>();
}

std::optional<std::int64_t> Invocation::optional_int_arg(std::string_view key) const {
  const Json* value = lookup(key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      bad(key, "the integer is too large");
    return static_cast<std::int64_t>(value->get<std::uint64_t>());
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  if (value->is_number_float()) {
    // A whole number written as a float (1e3) is an integer too. The range is checked before the
    // conversion: converting a double beyond the 64-bit range is undefined and gives any value.
    const double number = value->get<double>();
    if (std::isfinite(number) && std::trunc(number) == number) {
      if (number < -0x1p63 || number >= 0x1p63) bad(key, "the integer is too large");
      return static_cast<std::int64_t>(number);
    }
  }
  bad(key, std::string("expected an integer, found ") + kind_of(*value));
}

std::vector<std::string> Invocation::string_list_arg(std::string_view key) const {
  const Json* value = lookup(key);
  if (!value || value->is_null()) bad(key, "command " + command + " missing required key " + std::string(key));
  if (!value->is_array()) bad(key, std::string("expected an array of strings, found ") + kind_of(*value));
  std::vector<std::string> out;
  for (const Json& item : *value) {
    if (!item.is_string()) bad(key, std::string("expected an array of strings, found an item that is ") + kind_of(item));
    out.push_back(item.get<std::string>());
  }
  return out;
}

const Json* Invocation::optional_object_arg(std::string_view key) const {
  const Json* value = lookup(key);
  if (!value || value->is_null()) return nullptr;
  if (!value->is_object()) bad(key, std::string("expected an object, found ") + kind_of(*value));
  return value;
}

}  // namespace paxolune
