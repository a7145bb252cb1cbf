// One call from the page: a command name or plugin key, its named JSON arguments, and the reply
// that must be answered exactly once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/json.h"
#include "runtime/result.h"

namespace paxolune {

/**
 * Where an answer goes: the message channel, or the scheme request that carried bytes. Both
 * texts are valid UTF-8; the value comes as JSON text. Throwing means the answer was not sent.
 */
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(const std::string& json_text) = 0;
  virtual void reject(const std::string& text) = 0;
};

/**
 * Answers a call once. A reply that is dropped unanswered (a bug, or a plugin torn down while a
 * request is in flight) still rejects, so the page never waits for ever.
 */
class Reply {
 public:
  Reply(std::string command, std::unique_ptr<Responder> responder);
  ~Reply();
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;

  /** Never throws: a value that cannot be sent becomes a rejection. */
  void resolve(const Json& value) noexcept;
  /** Never throws; invalid UTF-8 in the text is replaced. */
  void reject(const std::string& text) noexcept;
  bool answered() const { return answered_; }
  const std::string& command() const { return command_; }

  template <class T>
  void answer(const Result<T>& result) {
    if (result) resolve(Json(*result));
    else reject(result.error());
  }
  void answer(const Status& status) {
    if (status) resolve(nullptr);
    else reject(status.error());
  }

 private:
  std::string command_;
  std::unique_ptr<Responder> responder_;
  bool answered_ = false;
};

using ReplyPtr = std::shared_ptr<Reply>;

/**
 * Runs the body of a GLib or WebKit callback that owes the page an answer. An exception must not
 * unwind through C frames (it would end the process): it rejects the call instead.
 */
template <class Body>
void answer_or_reject(Reply& reply, Body&& body) noexcept {
  try {
    body();
  } catch (const std::exception& error) {
    reply.reject(reply.command() + ": " + error.what());
  } catch (...) {
    reply.reject(reply.command() + ": an unexpected failure in the host");
  }
}

/** Thrown while reading arguments; the dispatcher answers it before the command runs. */
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Invocation {
  std::string command;
  Json args = Json::object();
  std::shared_ptr<const std::vector<std::uint8_t>> body;  // bytes POSTed to the scheme, if any
  ReplyPtr reply;

  /** A required text argument. */
  std::string string_arg(std::string_view key) const;
  /** A text argument that may be absent or null. */
  std::optional<std::string> optional_string_arg(std::string_view key) const;
  std::optional<bool> optional_bool_arg(std::string_view key) const;
  std::optional<std::int64_t> optional_int_arg(std::string_view key) const;
  /** A list of texts (required). */
  std::vector<std::string> string_list_arg(std::string_view key) const;
  /** An object argument that may be absent or null. */
  const Json* optional_object_arg(std::string_view key) const;

 private:
  [[noreturn]] void bad(std::string_view key, std::string_view why) const;
  const Json* lookup(std::string_view key) const;
};

}  // namespace paxolune
