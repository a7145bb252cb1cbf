/*
 * Checks how a device gets its identifier and its system name, from pure text functions up to the
 * calls that read files. The first tests feed strings to the hashing, machine-id, os-release and
 * generator functions. The next ones work in a temporary folder, where an identifier is created
 * once, stored and read back. The last test joins both: a usable machine id decides the
 * identifier, and the stored one serves when there is none.
 */
#include <gtest/gtest.h>

#include "src/commands/commands.h"
#include "src/commands/device_identity.h"
#include "test_folders.h"

using namespace paxolune;

TEST(DeviceIdentity, Hash32IsTheSha256Prefix) {
  // The SHA-256 digest of "abc" has 64 hex digits; hash32 keeps the first 32.
  EXPECT_EQ(hash32("abc"), "ba7816bf8f01cfea414140de5dae2223");
}

TEST(DeviceIdentity, MachineIdGivesAHashedIdentifier) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  // The expected hash is of the text without its line feed, so trimming has to come before
  // hashing.
  EXPECT_EQ(device_id_from_machine_id(id + "\n"), "px_" + hash32(id));
  EXPECT_EQ(device_id_from_machine_id(""), std::nullopt);
  EXPECT_EQ(device_id_from_machine_id("uninitialized\n"), std::nullopt);
  // Sixteen hex digits are half of a machine id and are refused, not hashed.
  EXPECT_EQ(device_id_from_machine_id("0123456789abcdef"), std::nullopt);
}

TEST(DeviceIdentity, OsReleaseNamesTheSystemAndItsVersion) {
  // The result is NAME, a blank and VERSION_ID; PRETTY_NAME plays no part, so "(bookworm)" is
  // absent from the first result. An empty or missing NAME becomes "Linux", and without a version
  // no blank is left at the end.
  const std::pair<std::string, std::string> cases[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
       "Debian GNU/Linux 12"},
      {"# comment\nNAME=Fedora\nVERSION_ID=40\n", "Fedora 40"},
      {"NAME='Plain'\n", "Plain"},
      {"NAME=\"Say \\\"hi\\\"\"\nVERSION_ID=\" 1.2 \"\n", "Say \"hi\" 1.2"},
      {"ID=debian\nVERSION_ID=12\n", "Linux 12"},
      {"NAME=\"\"\nVERSION_ID=\n", "Linux"},
      {"", "Linux"},
  };
  for (const auto& [file, expected] : cases) EXPECT_EQ(os_version_from_os_release(file), expected) << file;
}

TEST(DeviceIdentity, GeneratedIdentifierHasItsShape) {
  const std::string id = generated_device_id(1700000000123456789ull, 4242, "parent");
  // Four characters of prefix, 32 hex digits and four dashes make 40.
  ASSERT_EQ(id.size(), 40u);
  EXPECT_EQ(id.substr(0, 4), "pxf_");
  // Positions count from 1: after "pxf_" and eight digits the first dash is the 13th character, at
  // index 12.
  for (std::size_t position : {13u, 18u, 23u, 28u}) EXPECT_EQ(id[position - 1], '-') << position;
  const std::string h = hash32("1700000000123456789-4242-parent");
  EXPECT_EQ(id, "pxf_" + h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
                    h.substr(20));
}

TEST(DeviceIdentity, FallbackFileIsReadTrimmedOrWrittenOnce) {
  test_support::TempFolder temp;
  const std::string config = temp.path() + "/config/com.paxolune.desk";

  // Missing: generated, written without a line feed, then read back unchanged; each says so.
  const std::string file = "\"" + config + "/device_id\"";
  // One capture spans both calls, so the expected text holds the generated line first and the hit
  // line second.
  testing::internal::CaptureStdout();
  auto first = fallback_device_id(config);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->size(), 40u);
  EXPECT_EQ(test_support::read_file(config + "/device_id"), *first);
  EXPECT_EQ(*fallback_device_id(config), *first);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[device] fallback_generated id=" + *first + " path=" + file +
                                                        "\n[device] fallback_hit path=" + file + "\n");

  // Blanks around a stored identifier are dropped; any non-blank text is taken as it is.
  temp.write("config/com.paxolune.desk/device_id", "  custom-id \n");
  EXPECT_EQ(*fallback_device_id(config), "custom-id");

  // An empty or blank file is replaced by a new identifier.
  temp.write("config/com.paxolune.desk/device_id", " \n");
  auto replaced = fallback_device_id(config);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->substr(0, 4), "pxf_");
  EXPECT_EQ(test_support::read_file(config + "/device_id"), *replaced);
}

TEST(DeviceIdentity, AFolderThatCannotBeMadeIsAnError) {
  test_support::TempFolder temp;
  // A regular file in the parent's place makes mkdir fail even for root, whom permission bits
  // would not stop.
  temp.write("blocker", "a file where a folder should be");
  auto id = fallback_device_id(temp.path() + "/blocker/app");
  ASSERT_FALSE(id);
  EXPECT_EQ(id.error().rfind("mkdir \"" + temp.path() + "/blocker/app\" failed: ", 0), 0u) << id.error();
}

TEST(DeviceIdentity, DeviceInfoUsesTheMachineIdOrTheFallback) {
  test_support::TempFolder temp;
  const AppPaths paths = test_support::folders_inside(temp.path());
  const std::string machine_id = temp.write("machine-id", "00112233445566778899aabbccddeeff\n");
  const std::string os_release = temp.write("os-release", "NAME=\"Test Linux\"\nVERSION_ID=1\n");

  auto info = get_device_info(paths, DeviceSources{machine_id, {os_release}});
  ASSERT_TRUE(info);
  // Comparing the dumped text also fixes the order of the keys.
  EXPECT_EQ(to_json(*info).dump(), R"({"device_id":"px_)" + hash32("00112233445566778899aabbccddeeff") +
                                       R"(","platform":"linux","os_version":"Test Linux 1"})");

  auto fallback = get_device_info(paths, DeviceSources{temp.path() + "/none", {temp.path() + "/none"}});
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->device_id, test_support::read_file(paths.app_config + "/device_id"));
  EXPECT_EQ(fallback->os_version, "Linux");

  // A machine id readable again wins, quietly, and the stored identifier stays as it was.
  testing::internal::CaptureStdout();
  // The fallback file exists by now, so this shows that the machine id goes before a stored
  // identifier.
  auto again = get_device_id(paths, DeviceSources{machine_id, {os_release}});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(*again, "px_" + hash32("00112233445566778899aabbccddeeff"));
  EXPECT_EQ(test_support::read_file(paths.app_config + "/device_id"), fallback->device_id);
}
