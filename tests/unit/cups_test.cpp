// Printing for real: a CUPS scheduler with a cups-pdf queue "PDF" as the default destination,
// started by the project's own script (no systemd here).
#include <gtest/gtest.h>
#include <cairo-pdf.h>
#include <poppler.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

#include "runtime/text.h"
#include "src/commands/commands.h"
#include "test_folders.h"

using namespace paxolune;

namespace {

// gtest runs SetUpTestSuite once before the first of these tests and SetUp before each one, so
// started_ carries a single start result to all of them. A fatal failure in SetUp keeps the test
// body from running, so a missing scheduler gives one clear message per test.
class Cups : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string start = std::string(PAXOLUNE_SOURCE_DIR) + "/scripts/ci/cupsd >/dev/null 2>&1";
    // std::system returns a wait status: zero means the script exited with 0, while a failed
    // launch (-1) or a failing script leaves started_ false.
    started_ = std::system(start.c_str()) == 0;
  }
  void SetUp() override { ASSERT_TRUE(started_) << "scripts/ci/cupsd could not start CUPS with the PDF queue"; }
  static bool started_;
};
bool Cups::started_ = false;

// Starts from a default folder, lets the last "Out " entry override it, then fills in the two
// variables. If the configuration cannot be opened, the loop reads nothing and the default stays.
std::string cups_pdf_output_folder() {
  std::ifstream conf("/etc/cups/cups-pdf.conf");
  std::string folder = "/var/spool/cups-pdf/${USER}";
  for (std::string line; std::getline(conf, line);) {
    const std::string_view entry = trim(line);
    // A commented-out entry still begins with its # and does not match. The value is copied
    // because entry only views line, which the next getline overwrites.
    if (entry.rfind("Out ", 0) == 0) folder = std::string(trim(entry.substr(4)));
  }
  const char* home = std::getenv("HOME");
  const char* user = std::getenv("USER");
  folder = std::regex_replace(folder, std::regex("\\$\\{HOME\\}"), home ? home : "/root");
  folder = std::regex_replace(folder, std::regex("\\$\\{USER\\}"), user ? user : "root");
  return folder;
}

// Gives -1 for a file poppler cannot open; no real count equals that, so page_count_once_written
// keeps trying.
int page_count(const std::string& path) {
  const std::string uri = "file://" + path;
  PopplerDocument* document = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
  if (!document) return -1;
  const int pages = poppler_document_get_n_pages(document);
  g_object_unref(document);
  return pages;
}

std::string three_page_pdf(const test_support::TempFolder& temp) {
  const std::string path = temp.path() + "/-three pages.pdf";
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (int page = 0; page < 3; ++page) {
    cairo_rectangle(cr, 100, 100 + 50 * page, 200, 40);
    cairo_fill(cr);
    // Ends the current page; without it the three rectangles would share one page.
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the document, so the status is read after it, to include late
  // write errors, and before the surface is given up.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? path : "";
}

// cups-pdf names its output after the job title and ends it with the job number.
// The bounds below only catch a queue that never prints: a busy machine may take long.
constexpr auto kQueueLimit = std::chrono::seconds(120);

// Polls until a file with this job's ending turns up. For job 12 that is "-job_12.pdf"; the text
// before the number keeps job 2 from matching it. An empty result means the limit passed.
std::string printed_output(const std::string& job) {
  const std::string suffix = "-job_" + job + ".pdf";
  const std::string folder = cups_pdf_output_folder();
  const auto deadline = std::chrono::steady_clock::now() + kQueueLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    // With an error code, a folder that cannot be opened yet gives an empty walk, and the next
    // round tries again.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      const std::string name = entry.path().filename().string();
      // The size check comes first: the subtraction would wrap round for a name shorter than the
      // ending.
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return entry.path().string();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
}

// cups-pdf writes its file in steps: read the page count until it is the expected one, or the
// queue's bound has passed (then the last count read is the answer).
int page_count_once_written(const std::string& path, int expected) {
  int pages = page_count(path);
  const auto deadline = std::chrono::steady_clock::now() + kQueueLimit;
  while (pages != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pages = page_count(path);
  }
  return pages;
}

}  // namespace

TEST_F(Cups, ListsTheDefaultPdfQueueAsIdle) {
  // The other printing tests run beside this one and keep the queue busy for a moment:
  // wait until it has finished their jobs before reading its state.
  std::optional<PrinterInfo> queue;
  const auto deadline = std::chrono::steady_clock::now() + kQueueLimit;
  do {
    auto printers = list_printers();
    ASSERT_TRUE(printers) << printers.error();
    // Forgets the previous round, so a queue that has vanished is not judged by an old reading.
    queue.reset();
    for (const auto& p : *printers) {
      if (p.name == "PDF") queue = p;
    }
    if (!queue || queue->status == "idle") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < deadline);
  ASSERT_TRUE(queue) << "no PDF queue";
  EXPECT_EQ(queue->status, "idle");
  EXPECT_TRUE(queue->is_default);
}

TEST_F(Cups, PrintsAFileWhoseNameStartsWithADashToTheQueue) {
  test_support::TempFolder temp;
  const std::string pdf = three_page_pdf(temp);
  ASSERT_FALSE(pdf.empty()) << "could not make the test PDF";
  ASSERT_EQ(page_count(pdf), 3);

  auto answer = print_pdf(pdf, std::string("PDF"));
  ASSERT_TRUE(answer) << answer.error();
  std::smatch job;
  // An answer with "request id is PDF-17" leaves "17" in job[1], the number printed_output looks
  // for.
  ASSERT_TRUE(std::regex_search(*answer, job, std::regex("request id is PDF-([0-9]+)"))) << *answer;

  const std::string printed = printed_output(job[1].str());
  ASSERT_FALSE(printed.empty()) << "no output of job " << job[1].str() << " in " << cups_pdf_output_folder();
  EXPECT_EQ(page_count_once_written(printed, 3), 3);
  std::filesystem::remove(printed);
}

TEST_F(Cups, WithoutAPrinterTheDefaultQueueTakesTheJob) {
  test_support::TempFolder temp;
  const std::string pdf = three_page_pdf(temp);
  ASSERT_FALSE(pdf.empty());
  auto answer = print_pdf(pdf, std::nullopt);
  ASSERT_TRUE(answer) << answer.error();
  std::smatch job;
  ASSERT_TRUE(std::regex_search(*answer, job, std::regex("^request id is PDF-([0-9]+) \\(1 file\\(s\\)\\)$"))) << *answer;
  const std::string printed = printed_output(job[1].str());
  ASSERT_FALSE(printed.empty());
  std::filesystem::remove(printed);
}

TEST_F(Cups, AFailingLpIsAnErrorWithItsExitCodeAndOutput) {
  auto answer = print_pdf("/nonexistent/sheet.pdf", std::string("PDF"));
  ASSERT_FALSE(answer);
  // Only the start is compared, since the rest is the wording of lp itself.
  EXPECT_EQ(answer.error().rfind("lp exit code=Some(1): lp: ", 0), 0u) << answer.error();
  EXPECT_EQ(answer.error().back(), '\n');
}

TEST_F(Cups, SaysWhatItPrintsAndWhere) {
  // The last name is given with its length of 12 bytes, because a plain literal would end at the
  // NUL and lose the final "e".
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "None"},
      {std::string("PDF"), "Some(\"PDF\")"},
      {std::string("a \"b\"\\c\td\n\0e", 12), "Some(\"a \\\"b\\\"\\\\c\\td\\n\\0e\")"},
  };
  for (const auto& [printer, shown] : cases) {
    testing::internal::CaptureStdout();
    auto answer = print_pdf("/nonexistent/sheet.pdf", printer);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(answer);
    EXPECT_EQ(out, "[print_pdf] path=/nonexistent/sheet.pdf printer=" + shown + "\n");
  }
}
