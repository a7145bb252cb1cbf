/*
 * Checks the rules for entered text and the ordering of release versions by direct calls, with no
 * service running. The longer tests walk a table of inputs and expected answers and stream the
 * input into the message, so a failing row names itself. A length or version that cannot be read
 * comes back as an empty optional, not as an exception.
 */
#include <gtest/gtest.h>

#include "input.h"
#include "releases.h"

namespace paxolune::service {
namespace {

TEST(Input, LengthsCountUtf16UnitsAsThePagesDo) {
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("一二三四五六七八九十百千"), 12u);
  // A character outside the basic plane takes a surrogate pair, so it counts 2: neither 1 nor its
  // four UTF-8 bytes.
  EXPECT_EQ(utf16Length("😀"), 2u);
  EXPECT_EQ(utf16Length(""), 0u);
  // Invalid UTF-8 has no length: a byte that never occurs, a three-byte sequence cut short, an
  // overlong slash and an encoded surrogate.
  for (const char *broken : {"\xff", "\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80"}) EXPECT_EQ(utf16Length(broken), std::nullopt);
}

TEST(Input, TrimsAsciiAndIdeographicBlanks) {
  EXPECT_EQ(trimBlanks("  小明\t"), "小明");
  EXPECT_EQ(trimBlanks("\xE3\x80\x80小明\xE3\x80\x80 "), "小明");
  EXPECT_EQ(trimBlanks(" \xE3\x80\x80 "), "");
}

TEST(Input, CalendarDates) {
  struct Case {
    const char *text;
    bool valid;
  };
  // A century year is a leap year only when 400 divides it: 2000 has a 29 February, 1900 has none.
  for (const Case &c : {Case{"2020-02-29", true}, Case{"2021-02-29", false}, Case{"1900-02-29", false},
                        Case{"2000-02-29", true}, Case{"2020-13-01", false}, Case{"2020-04-31", false},
                        Case{"2020-4-3", false}, Case{"2020-04-03T00:00:00", false}, Case{"", false}})
    EXPECT_EQ(isCalendarDate(c.text), c.valid) << c.text;
}

TEST(Input, BirthdaysAreADayWithAnOptionalTimeOfDay) {
  struct Case {
    const char *text;
    bool valid;
  };
  for (const Case &c : {Case{"2020-03-07", true}, Case{"2020-03-07T00:00:00+08:00", true},
                        Case{"2020-03-07T08:30:15.123Z", true}, Case{"2020-03-07 08:30", true},
                        Case{"2020-02-30T00:00:00Z", false}, Case{"2020-03-07T24:00:00", false},
                        Case{"2020-03-07T08:60", false}, Case{"2020-03-07junk", false}, Case{"2020-03-07T", false},
                        Case{"20200307", false}, Case{"", false}})
    EXPECT_EQ(isBirthdayText(c.text), c.valid) << c.text;
}

TEST(Input, EmailAndTemplateCodeForms) {
  EXPECT_TRUE(isEmailAddress("a.b+c@example.co"));
  EXPECT_FALSE(isEmailAddress("a@example.c"));
  EXPECT_FALSE(isEmailAddress("a example@x.com"));
  EXPECT_TRUE(isTemplateCode("poem-75"));
  EXPECT_FALSE(isTemplateCode("Poem-75"));
  EXPECT_FALSE(isTemplateCode("poem--75"));
  EXPECT_FALSE(isTemplateCode("-poem"));
}

TEST(Releases, VersionsCompareBySemanticVersioning) {
  struct Case {
    const char *candidate, *current;
    bool newer;
  };
  // Number parts compare as numbers, so 0.10.0 beats 0.9.9. A pre-release ranks below its release,
  // a numeric identifier below a word, and build metadata does not count. Every text in the table
  // must parse, because the loop dereferences both results.
  for (const Case &c : {Case{"0.2.0", "0.1.9", true}, Case{"0.10.0", "0.9.9", true}, Case{"0.1.0", "0.1.0", false},
                        Case{"v1.2.3", "1.2.2", true}, Case{"1.0.0", "1.0.0-beta", true},
                        Case{"0.2.0-rc1", "0.2.0", false}, Case{"0.2.0-rc.2", "0.2.0-rc.1", true},
                        Case{"0.2.0-rc.10", "0.2.0-rc.9", true}, Case{"0.2.0-rc.1", "0.2.0-rc", true},
                        Case{"0.2.0-beta", "0.2.0-alpha.5", true}, Case{"0.2.0-alpha", "0.2.0-1", true},
                        Case{"0.2.0-rc1", "0.1.9", true}, Case{"0.2.0+build.7", "0.2.0", false}})
    EXPECT_EQ(isNewerVersion(*parseVersion(c.candidate), *parseVersion(c.current)), c.newer)
        << c.candidate << " vs " << c.current;
  EXPECT_FALSE(parseVersion("1.2"));
  EXPECT_FALSE(parseVersion("1.2.3.4"));
  EXPECT_FALSE(parseVersion("one"));
  EXPECT_FALSE(parseVersion("1.2.3-"));
  EXPECT_FALSE(parseVersion("1.2.3-rc..1"));
  EXPECT_FALSE(ReleaseShelf::isPlainFileName("../x"));
  EXPECT_FALSE(ReleaseShelf::isPlainFileName(".hidden"));
  EXPECT_TRUE(ReleaseShelf::isPlainFileName("paxolune-0.2.0-linux-x86_64.tar.gz"));
}

}  // namespace
}  // namespace paxolune::service
