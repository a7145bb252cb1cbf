#include <gtest/gtest.h>

#include "src/commands/lpstat.h"

using namespace paxolune;

namespace {

struct Printer {
  std::string name, status;
  bool is_default;
  bool operator==(const Printer&) const = default;
};

std::vector<Printer> parsed(std::string_view output) {
  std::vector<Printer> out;
  for (const auto& p : parse_lpstat(output)) out.push_back({p.name, p.status, p.is_default});
  return out;
}

}  // namespace

TEST(Lpstat, ReadsQueuesStatesAndTheDefault) {
  struct Case {
    const char* name;
    const char* output;
    std::vector<Printer> expected;
  };
  const std::vector<Case> cases = {
      {"idle default queue",
       "printer PDF is idle.  enabled since Thu Dec 17 06:00:00 2026\nsystem default destination: PDF\n",
       {{"PDF", "idle", true}}},
      {"carriage returns and surrounding blanks",
       "  printer Office is idle.  enabled since x\r\nsystem default destination: Office  \r\n",
       {{"Office", "idle", true}}},
      {"now printing", "printer Lab now printing Lab-12.  enabled since x\n", {{"Lab", "printing", false}}},
      {"disabled, with its indented reason line",
       "printer Old disabled since Thu Dec 17 -\n\treason unknown\n", {{"Old", "disabled", false}}},
      {"offline in any letter case", "printer Far is OFFLINE since x\n", {{"Far", "disabled", false}}},
      {"no known word", "printer Odd is resting\n", {{"Odd", "unknown", false}}},
      {"a name with no status text", "printer Lonely\n", {{"Lonely", "unknown", false}}},
      {"double space after printer skips the line", "printer  Ghost is idle.\n", {}},
      {"default naming no listed queue marks nothing",
       "printer A is idle.\nsystem default destination: B\n", {{"A", "idle", false}}},
      {"the last default line counts",
       "printer A is idle.\nprinter B is idle.\nsystem default destination: A\nsystem default destination: B\n",
       {{"A", "idle", false}, {"B", "idle", true}}},
      {"order kept, case kept", "printer Zed is idle.\nprinter alpha is idle.\n",
       {{"Zed", "idle", false}, {"alpha", "idle", false}}},
      {"no destinations", "no system default destination\n", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.output), c.expected) << c.name;
}

TEST(Lpstat, RecordsSerialiseWithTheirKeysInOrder) {
  EXPECT_EQ(to_json(PrinterInfo{"PDF", "idle", true}).dump(), R"({"name":"PDF","status":"idle","is_default":true})");
}
