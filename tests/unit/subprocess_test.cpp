#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/subprocess.h"
#include "runtime/text.h"
#include "test_folders.h"

using namespace paxolune;

TEST(Programs, RunToTheirEndWithBothStreamsInTheCLocale) {
  struct Case {
    std::string script;
    std::string exit_code, out, err;
  };
  const Case cases[] = {
      {"echo out; echo err >&2; exit 3", "Some(3)", "out\n", "err\n"},
      {"printf '%s' \"$LC_ALL\"", "Some(0)", "C", ""},
      {"printf 'bad \\377 byte'; kill -TERM $$", "None", "bad \377 byte", ""},
      {"head -c 200000 /dev/zero | tr '\\0' x", "Some(0)", std::string(200000, 'x'), ""},
  };
  for (const auto& c : cases) {
    auto run = run_program({"sh", "-c", c.script});
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exit_code_text(), c.exit_code) << c.script;
    EXPECT_EQ(run->out, c.out) << c.script;
    EXPECT_EQ(run->err, c.err) << c.script;
  }
  auto missing = run_program({"paxolune-no-such-program"});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("paxolune-no-such-program"), std::string::npos) << missing.error();
}

// xdg-open starts the viewer, which inherits its output and stays open: the command must answer
// when xdg-open has ended, not when the user closes the viewer.
TEST(Programs, EndWhenTheProgramEndsEvenIfSomethingItStartedLivesOn) {
  test_support::TempFolder temp;
  const std::string marker = temp.path() + "/viewer-closed";
  const std::string close_it = temp.path() + "/close-the-viewer";
  // The "viewer" stays until the test lets it go (or two minutes, should the run wrongly wait for
  // it), however long the run takes on a busy machine.
  auto run = run_program({"sh", "-c",
                          "echo started; (i=0; while [ ! -e '" + close_it + "' ] && [ $i -lt 2400 ]; do sleep 0.05; i=$((i+1)); done; "
                          "echo late; touch '" + marker + "') & exit 0"});
  std::ofstream(close_it).put('\n');
  ASSERT_TRUE(run) << run.error();
  EXPECT_FALSE(std::filesystem::exists(marker)) << "the run waited for the program's own child";
  EXPECT_EQ(run->out, "started\n");
  EXPECT_EQ(run->exit_code_text(), "Some(0)");
}

TEST(Programs, OutputReadsAsUtf8WithInvalidBytesReplaced) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"idle", "idle"},
      {"\xe7\xa6\xbe\xe8\x90\xa4", "禾萤"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
      {"a\0b\0\xff"s, "a\0b\0\xef\xbf\xbd"s},
      {"", ""},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(lossy_utf8(bytes), text) << bytes;
}
