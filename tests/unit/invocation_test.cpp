#include "runtime/invocation.h"

#include <gtest/gtest.h>

using namespace paxolune;

namespace {

class Ignore final : public Responder {
 public:
  void resolve(const std::string&) override {}
  void reject(const std::string&) override {}
};

}  // namespace

// An integer argument arrives with exactly the value the page sent, or the call is refused: a number
// beyond the 64-bit range never turns into another number on the way.
TEST(IntegerArguments, ArriveUnchangedOrAreRefused) {
  struct Case {
    const char* json;
    std::optional<std::int64_t> value;  // nothing: refused
  };
  const Case cases[] = {
      {"1000", 1000},
      {"-5", -5},
      {"1e3", 1000},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"-9.223372036854775808e18", INT64_MIN},
      {"9223372036854775808", std::nullopt},   // one past the range, as an unsigned integer
      {"18446744073709551615", std::nullopt},  // would read back as -1
      {"9.223372036854775808e18", std::nullopt},
      {"1e19", std::nullopt},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
      {"1.5", std::nullopt},
      {"\"5\"", std::nullopt},
  };
  for (const auto& c : cases) {
    Invocation call{"plugin:http|fetch", Json{{"timeoutMs", Json::parse(c.json)}}, nullptr,
                    std::make_shared<Reply>("x", std::make_unique<Ignore>())};
    if (c.value) {
      EXPECT_EQ(call.optional_int_arg("timeoutMs"), c.value) << c.json;
    } else {
      EXPECT_THROW(call.optional_int_arg("timeoutMs"), ArgumentError) << c.json;
    }
  }
}

// The error text leaves as a C string: a NUL in the command or key must not cut it short.
TEST(ArgumentErrors, NameTheWholeCommandAndKey) {
  const std::string command("print\0pdf", 9);
  const std::string key("pa\0th", 5);
  Invocation call{command, Json{{key, 5}}, nullptr, std::make_shared<Reply>("x", std::make_unique<Ignore>())};
  try {
    call.string_arg(key);
    FAIL() << "a number was read as a string";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "invalid args `pa\\0th` for command `print\\0pdf`: expected a string, found a number");
  }
}
