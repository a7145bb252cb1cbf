#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <poppler.h>

#include "runtime/gobject.h"
#include "runtime/pdf_print.h"
#include "test_folders.h"

using namespace paxolune;

namespace {

// A portrait A4 page followed by a landscape one, as the page writes its print copies.
std::string two_page_pdf(const test_support::TempFolder& temp) {
  const std::string path = temp.path() + "/two-pages.pdf";
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  cairo_move_to(cr, 50, 700);
  cairo_show_text(cr, "portrait page");
  cairo_show_page(cr);
  cairo_pdf_surface_set_size(surface, 842, 595);
  cairo_move_to(cr, 50, 500);
  cairo_show_text(cr, "landscape page");
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return path;
}

}  // namespace

TEST(Printing, OnlyTheUsersCancelIsCancelled) {
  struct Case {
    GtkPrintOperationResult result;
    GtkPrintStatus status;
    std::string error;
    std::string expected;  // "printed", "cancelled" or the error text
  };
  const Case cases[] = {
      {GTK_PRINT_OPERATION_RESULT_APPLY, GTK_PRINT_STATUS_FINISHED, "", "printed"},
      {GTK_PRINT_OPERATION_RESULT_APPLY, GTK_PRINT_STATUS_SENDING_DATA, "", "printed"},
      {GTK_PRINT_OPERATION_RESULT_CANCEL, GTK_PRINT_STATUS_INITIAL, "", "cancelled"},
      {GTK_PRINT_OPERATION_RESULT_APPLY, GTK_PRINT_STATUS_FINISHED_ABORTED, "", "print failed: the print job was aborted"},
      {GTK_PRINT_OPERATION_RESULT_ERROR, GTK_PRINT_STATUS_FINISHED_ABORTED, "printer on fire",
       "print failed: printer on fire"},
      {GTK_PRINT_OPERATION_RESULT_IN_PROGRESS, GTK_PRINT_STATUS_PENDING, "",
       "print failed: the print operation did not complete"},
  };
  for (const auto& c : cases) {
    auto outcome = print_outcome(c.result, c.status, c.error);
    const std::string seen =
        outcome ? (*outcome == PrintOutcome::printed ? "printed" : "cancelled") : outcome.error();
    EXPECT_EQ(seen, c.expected) << "result " << c.result << " status " << c.status;
  }
}

TEST(Printing, PrintsEveryPageAtItsOwnSizeAndReportsAFailedJobAsAnError) {
  test_support::TempFolder temp;
  const std::string input = two_page_pdf(temp);

  const std::string output = temp.path() + "/printed.pdf";
  auto printed = print_pdf_to_file(input, output);
  ASSERT_TRUE(printed) << printed.error();
  EXPECT_EQ(*printed, PrintOutcome::printed);
  GErrorSlot error;
  const std::string uri = "file://" + output;
  GRef<PopplerDocument> document = adopt(poppler_document_new_from_file(uri.c_str(), nullptr, error.out()));
  ASSERT_TRUE(document) << error.message();
  ASSERT_EQ(poppler_document_get_n_pages(document.get()), 2);
  const std::pair<double, double> sizes[] = {{595, 842}, {842, 595}};
  for (int i = 0; i < 2; ++i) {
    GRef<PopplerPage> page = adopt(poppler_document_get_page(document.get(), i));
    double width = 0, height = 0;
    poppler_page_get_size(page.get(), &width, &height);
    EXPECT_NEAR(width, sizes[i].first, 1) << "page " << i + 1;
    EXPECT_NEAR(height, sizes[i].second, 1) << "page " << i + 1;
  }

  // A job that cannot be written is an error, never "cancelled".
  auto failed = print_pdf_to_file(input, temp.path() + "/no-such-folder/printed.pdf");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().rfind("print failed: ", 0), 0u) << failed.error();

  auto missing = print_pdf_to_file(temp.path() + "/missing.pdf", output);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "PDFDocument init failed path=" + temp.path() + "/missing.pdf");
}

// The printer chosen in the app is where the system dialog starts; without one GTK picks the
// default printer itself.
TEST(Printing, TheDialogStartsOnTheChosenPrinter) {
  GRef<GtkPrintSettings> chosen = adopt(new_print_settings("书房打印机"));
  ASSERT_NE(gtk_print_settings_get_printer(chosen.get()), nullptr);
  EXPECT_STREQ(gtk_print_settings_get_printer(chosen.get()), "书房打印机");
  GRef<GtkPrintSettings> none = adopt(new_print_settings(""));
  EXPECT_EQ(gtk_print_settings_get_printer(none.get()), nullptr);
}
