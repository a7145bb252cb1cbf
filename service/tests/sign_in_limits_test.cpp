// The limits on sign-in codes, walked through with a clock the test moves: how often codes are sent,
// how many wrong codes an address and a client get, and what that leaves a guesser in a day.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "accounts.h"
#include "running_service.h"

namespace paxolune::service {
namespace {

constexpr std::int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute;
const std::string kCode = "246810", kWrong = "135790";

struct Clocked {
  std::int64_t now = 1'800'000'000'000;
  AccountStore store{":memory:", AccountSettings{.clock = [this] { return now; }}};

  /// The envelope code the store answers with: 0, or the refusal's code.
  int send(const std::string &address, const std::string &client) {
    try {
      store.storeSignInCode(address, kCode, client);
      return 0;
    } catch (const Refusal &refusal) {
      return refusal.code;
    }
  }
  int verify(const std::string &address, const std::string &code, const std::string &client) {
    try {
      store.verifySignInCode(address, code, client);
      return 0;
    } catch (const Refusal &refusal) {
      return refusal.code;
    }
  }
};

enum class Act { send, wrong, right, wait };
struct Step {
  Act act;
  int expected = 0;                 // envelope code; for `wait` unused
  std::int64_t millis = 0;          // for `wait`
  std::string address = "a@example.com";
  std::string client = "10.0.0.1";
  int times = 1;
};
Step send(int expected, std::string address = "a@example.com", std::string client = "10.0.0.1") {
  return {Act::send, expected, 0, std::move(address), std::move(client)};
}
Step wrong(int expected, int times = 1, std::string address = "a@example.com", std::string client = "10.0.0.1") {
  return {Act::wrong, expected, 0, std::move(address), std::move(client), times};
}
Step right(int expected, std::string address = "a@example.com", std::string client = "10.0.0.1") {
  return {Act::right, expected, 0, std::move(address), std::move(client)};
}
Step wait(std::int64_t millis) { return {Act::wait, 0, millis}; }

TEST(SignInLimits, CodesAndTriesPerAddressAndClient) {
  struct Case {
    const char *name;
    std::vector<Step> steps;
  };
  std::vector<Step> fiveCodesAnHour;
  for (int i = 0; i < 5; ++i) fiveCodesAnHour.insert(fiveCodesAnHour.end(), {send(0), wait(61 * kSecond)});
  fiveCodesAnHour.insert(fiveCodesAnHour.end(), {send(40004), send(0, "a@example.com", "10.0.0.2"),
                                                 wait(kHour - 5 * 61 * kSecond), send(0), right(0)});

  std::vector<Step> clientAcrossAddresses;
  for (int i = 0; i < 6; ++i) {
    const std::string address = "x" + std::to_string(i) + "@example.com";
    clientAcrossAddresses.insert(clientAcrossAddresses.end(), {send(0, address), wrong(40001, 5, address)});
  }
  clientAcrossAddresses.insert(clientAcrossAddresses.end(),
                               {send(40003), right(40003, "a@example.com", "10.0.0.1"),
                                send(0, "a@example.com", "10.0.0.2"), right(0, "a@example.com", "10.0.0.2")});

  // Guessers from other addresses, each with a code of its own, use up the address's wrong codes;
  // the owner, who asked first and guessed nothing, still signs in with the code it was sent.
  const std::string owner = "10.0.0.1";
  std::vector<Step> guessersAroundTheOwner = {send(0)};
  for (int i = 0; i < 3; ++i) {
    const std::string guesser = "10.0.1." + std::to_string(i);
    guessersAroundTheOwner.insert(guessersAroundTheOwner.end(),
                                  {wait(61 * kSecond), send(0, "a@example.com", guesser),
                                   wrong(40001, i < 2 ? 5 : 1, "a@example.com", guesser)});
  }
  guessersAroundTheOwner.insert(guessersAroundTheOwner.end(),
                                {wrong(40003, 1, "a@example.com", "10.0.1.2"), wait(61 * kSecond),
                                 send(40003, "a@example.com", "10.0.1.0"), right(0, "a@example.com", owner)});

  const std::vector<Case> cases = {
      {"one code per resend time", {send(0), wait(59 * kSecond), send(40004), wait(kSecond), send(0), right(0)}},
      {"at most five codes a window per client; another client still gets one", fiveCodesAnHour},
      {"a code's own five tries", {send(0), wrong(40001, 5), right(40003)}},
      {"a new code does not renew the address's tries",
       {send(0), wrong(40001, 5), wait(kMinute), send(0), wrong(40001, 5), right(40003), wait(kMinute), send(40003),
        right(40003)}},
      {"the pause ends on its own within a window",
       {send(0), wrong(40001, 5), wait(kMinute), send(0), wrong(40001, 5), wait(kHour - 2 * kMinute), send(40003),
        wait(kMinute), send(0), right(0)}},
      {"a client's wrong codes count across addresses", clientAcrossAddresses},
      {"signing in ends the address's waits", {send(0), wrong(40001, 3), right(0), send(0), right(0)}},
      {"another address is not held up", {send(0), send(40004), send(0, "b@example.com")}},
      {"another client's new code leaves the owner's valid",
       {send(0), wait(61 * kSecond), send(0, "a@example.com", "10.0.0.9"), right(0)}},
      {"a client without a code of its own has nothing to try",
       {send(0), wrong(40002, 3, "a@example.com", "10.0.0.9"), right(40002, "a@example.com", "10.0.0.9"), right(0)}},
      {"wrong codes from others do not lock out the owner", guessersAroundTheOwner},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Clocked clocked;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step &step = c.steps[i];
      for (int n = 0; n < step.times; ++n) {
        switch (step.act) {
          case Act::wait: clocked.now += step.millis; break;
          case Act::send: EXPECT_EQ(clocked.send(step.address, step.client), step.expected) << "step " << i; break;
          case Act::wrong:
            EXPECT_EQ(clocked.verify(step.address, kWrong, step.client), step.expected) << "step " << i << " try " << n;
            break;
          case Act::right: EXPECT_EQ(clocked.verify(step.address, kCode, step.client), step.expected) << "step " << i; break;
        }
      }
    }
  }
}

// A guesser that asks for codes and tries numbers as fast as it is let, waiting exactly as long as each
// refusal says, for one day of the clock. The code is the last number it would try.
TEST(SignInLimits, GuessingAtFullSpeedFindsNoCodeInADay) {
  Clocked clocked;
  const std::string address = "victim@example.com";
  const std::int64_t end = clocked.now + 24 * kHour;
  long guess = 0, checked = 0, refusedAfterCheck = 0;
  bool found = false;
  auto waitAsTold = [&](const Refusal &refusal) { clocked.now += refusal.retryAfterSeconds * kSecond; };
  while (clocked.now < end && !found) {
    try {
      clocked.store.storeSignInCode(address, "999999", "attacker");
    } catch (const Refusal &refusal) {
      ASSERT_GT(refusal.retryAfterSeconds, 0);
      waitAsTold(refusal);
      continue;
    }
    for (int attempt = 0; attempt < 5 && !found; ++attempt) {
      char text[8];
      std::snprintf(text, sizeof text, "%06ld", guess);
      try {
        clocked.store.verifySignInCode(address, text, "attacker");
        found = true;
      } catch (const Refusal &refusal) {
        if (refusal.code == codes::wrongCode) {
          ++checked;
          ++guess;
        } else {
          ++refusedAfterCheck;
          if (refusal.retryAfterSeconds > 0) waitAsTold(refusal);
          break;
        }
      }
    }
  }
  const SignInLimits limits;
  const long perDay = 24L * limits.failuresPerAddress;
  EXPECT_FALSE(found);
  EXPECT_LE(checked, perDay);
  EXPECT_GE(checked, perDay - limits.failuresPerAddress);  // the limit, not the test, stopped it
  std::printf("[figures] guesses checked in a day: %ld (at most %ld); chance of a random code found in a day: "
              "1 in %ld; expected time to find one: %.1f years\n",
              checked, perDay, 1'000'000 / perDay, 1'000'000.0 / 2 / perDay / 365);
}

// Guessers from a new network address for every code, as many as they like: each address asks for a
// code as soon as the address may be sent one and tries numbers until it is refused, for a day.
TEST(SignInLimits, GuessersFromManyAddressesAreBoundedToo) {
  Clocked clocked;
  const std::string address = "victim@example.com";
  const std::int64_t end = clocked.now + 24 * kHour;
  long guess = 0, checked = 0, clients = 0;
  bool found = false;
  while (clocked.now < end && !found) {
    const std::string client = "guesser-" + std::to_string(clients);
    try {
      clocked.store.storeSignInCode(address, "999999", client);
      ++clients;
    } catch (const Refusal &refusal) {
      ASSERT_GT(refusal.retryAfterSeconds, 0);
      clocked.now += refusal.retryAfterSeconds * kSecond;
      continue;
    }
    for (;;) {
      char text[8];
      std::snprintf(text, sizeof text, "%06ld", guess);
      try {
        clocked.store.verifySignInCode(address, text, client);
        found = true;
        break;
      } catch (const Refusal &refusal) {
        if (refusal.code != codes::wrongCode) break;
        ++checked;
        ++guess;
      }
    }
  }
  const SignInLimits limits;
  // Within a window: the address's wrong codes, then one guess for each code sent (one per resend time).
  const long perHour = limits.failuresPerAddress + 60 * 60 * 1000 / limits.resendMillis;
  EXPECT_FALSE(found);
  EXPECT_LE(checked, 24 * perHour);
  std::printf("[figures] guesses checked in a day from %ld addresses: %ld (at most %ld); chance of a random code "
              "found in a day: 1 in %ld\n",
              clients, checked, 24 * perHour, 1'000'000 / std::max(checked, 1L));
}

// Registering needs no sign-in, so one client may add only so many new devices a window; reports from
// devices already known, and other clients, go on as before.
TEST(SignInLimits, NewDevicesPerClientAreCapped) {
  Clocked clocked;
  const SignInLimits limits;
  auto registerAs = [&](const std::string &id, const std::string &client) {
    try {
      clocked.store.registerDevice({id, "linux", "0.1.9", "12"}, client);
      return 0;
    } catch (const Refusal &refusal) {
      EXPECT_EQ(refusal.httpStatus, 429);
      EXPECT_GT(refusal.retryAfterSeconds, 0);
      return refusal.code;
    }
  };
  for (int i = 0; i < limits.devicesPerClient; ++i) ASSERT_EQ(registerAs("dev-" + std::to_string(i), "10.0.0.1"), 0);
  EXPECT_EQ(registerAs("dev-flood", "10.0.0.1"), codes::tooManyDevices);
  EXPECT_EQ(registerAs("dev-0", "10.0.0.1"), 0);  // a known device renews its report
  EXPECT_EQ(registerAs("dev-other", "10.0.0.2"), 0);
  EXPECT_EQ(clocked.store.devices()["list"].size(), static_cast<std::size_t>(limits.devicesPerClient) + 1);
  clocked.now += limits.windowMillis;
  EXPECT_EQ(registerAs("dev-flood", "10.0.0.1"), 0);
}

// What the sign-in page gets: an envelope with the wait in its message, and the wait in Retry-After.
TEST(SignInLimits, RefusalsReachThePageAsEnvelopesWithTheWait) {
  std::int64_t now = 1'800'000'000'000;
  testing::RunningService stand({.fixedCode = kCode, .clock = [&now] { return now; }});
  const json body = {{"application_id", 5}, {"type", "email"}, {"account", "a@example.com"}};
  json verify = body;
  verify["verify_code"] = kWrong;

  ASSERT_EQ(stand.post("/api/v1/user/send-code", body).body["code"], 0);
  now += 20 * kSecond;
  testing::Reply tooSoon = stand.post("/api/v1/user/send-code", body);
  EXPECT_EQ(tooSoon.status, 429);
  EXPECT_EQ(tooSoon.body["code"], 40004);
  EXPECT_EQ(tooSoon.body["msg"], "验证码发送太频繁，请 40 秒后再试");
  EXPECT_EQ(tooSoon.header("Retry-After"), "40");

  for (int i = 0; i < 5; ++i) EXPECT_EQ(stand.post("/api/v1/user/verify-register", verify).body["code"], 40001);
  testing::Reply usedUp = stand.post("/api/v1/user/verify-register", verify);
  EXPECT_EQ(usedUp.body["code"], 40003);
  EXPECT_EQ(usedUp.body["msg"], "验证码错误次数过多，请重新获取");
  now += 60 * kSecond;
  ASSERT_EQ(stand.post("/api/v1/user/send-code", body).body["code"], 0);
  for (int i = 0; i < 5; ++i) stand.post("/api/v1/user/verify-register", verify);
  testing::Reply paused = stand.post("/api/v1/user/verify-register", verify);
  EXPECT_EQ(paused.status, 429);
  EXPECT_EQ(paused.body["code"], 40003);
  EXPECT_EQ(paused.body["msg"], "验证码错误次数过多，请 59 分钟后再试");
  EXPECT_EQ(paused.header("Retry-After"), "3540");  // the first wrong code leaves the hour 20 s after the code was sent
  // The stand-in's own test control starts afresh.
  stand.post("/__control/clear", json::object());
  EXPECT_EQ(stand.post("/api/v1/user/send-code", body).body["code"], 0);
}

}  // namespace
}  // namespace paxolune::service
