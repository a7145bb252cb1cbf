#include <gtest/gtest.h>

#include "runtime/text.h"

using namespace paxolune;

// A value in a log line (a picked path, a page's console text) cannot start a line of its own or
// drive the terminal.
TEST(LogLine, EscapesControlCharactersSoEachCallIsOneLine) {
  struct Case {
    std::string value;
    std::string written;
  };
  const Case cases[] = {
      {"/home/a/sheet.pdf", "/home/a/sheet.pdf"},
      {"禾萤 练习.pdf", "禾萤 练习.pdf"},
      {"a.pdf\n[fs] wrote /etc/passwd", "a.pdf\\n[fs] wrote /etc/passwd"},
      {"a\r\n", "a\\r\\n"},
      {"tab\there", "tab\\there"},
      {"\x1b[31mred", "\\u{1b}[31mred"},
      {std::string("nul\0x", 5), "nul\\u{0}x"},
      {"del\x7f", "del\\u{7f}"},
      {"next\xc2\x85line", "next\\u{85}line"},
      {"line\xe2\x80\xa8sep\xe2\x80\xa9para", "line\\u{2028}sep\\u{2029}para"},
      {"caf\xe9", "caf\xef\xbf\xbd"},
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_controls(c.value), c.written) << c.value;
    testing::internal::CaptureStdout();
    log_line("[fs] path=" + c.value);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[fs] path=" + c.written + "\n") << c.value;
  }
}
