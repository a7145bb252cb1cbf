#include "runtime/pdf_print.h"

#include <poppler.h>

#include <algorithm>

#include "runtime/gobject.h"

namespace paxolune {
namespace {

struct PrintJob {
  PopplerDocument* document;
};

void on_request_page_setup(GtkPrintOperation*, GtkPrintContext*, gint page_number, GtkPageSetup* setup,
                           gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  GRef<PopplerPage> page = adopt(poppler_document_get_page(job->document, page_number));
  if (!page) return;
  double width = 0, height = 0;
  poppler_page_get_size(page.get(), &width, &height);
  GtkPaperSize* paper =
      gtk_paper_size_new_custom("paxolune-page", "page", std::min(width, height), std::max(width, height), GTK_UNIT_POINTS);
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_page_setup_set_orientation(setup, width > height ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_paper_size_free(paper);
}

void on_draw_page(GtkPrintOperation*, GtkPrintContext* context, gint page_number, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  GRef<PopplerPage> page = adopt(poppler_document_get_page(job->document, page_number));
  if (!page) return;
  poppler_page_render_for_printing(page.get(), gtk_print_context_get_cairo_context(context));
}

}  // namespace

Result<PrintOutcome> print_outcome(GtkPrintOperationResult result, GtkPrintStatus status, const std::string& error) {
  switch (result) {
    case GTK_PRINT_OPERATION_RESULT_CANCEL:
      return PrintOutcome::cancelled;
    case GTK_PRINT_OPERATION_RESULT_ERROR:
      return fail("print failed: " + (error.empty() ? std::string("the print operation failed") : error));
    case GTK_PRINT_OPERATION_RESULT_APPLY:
      break;
    default:
      return fail("print failed: the print operation did not complete");
  }
  // A job the print system gave up on is a failure, not a cancelled print.
  if (status == GTK_PRINT_STATUS_FINISHED_ABORTED) return fail("print failed: the print job was aborted");
  return PrintOutcome::printed;
}

namespace {

Result<PrintOutcome> run_print(GtkWindow* parent, const std::string& path, GtkPrintOperationAction action,
                               const std::string& export_to, const std::string& printer) {
  GRef<GFile> file = adopt(g_file_new_for_path(path.c_str()));
  const std::string uri = take_string(g_file_get_uri(file.get()));
  GErrorSlot open_error;
  GRef<PopplerDocument> document = adopt(poppler_document_new_from_file(uri.c_str(), nullptr, open_error.out()));
  if (!document) return fail("PDFDocument init failed path=" + path);

  PrintJob job{document.get()};
  GRef<GtkPrintOperation> operation = adopt(gtk_print_operation_new());
  // Fresh settings for every print: what the user changes in the dialog stays with this print.
  GRef<GtkPrintSettings> settings = adopt(new_print_settings(printer));
  gtk_print_operation_set_print_settings(operation.get(), settings.get());
  gtk_print_operation_set_n_pages(operation.get(), poppler_document_get_n_pages(document.get()));
  // Actual size: no scaling to the printable area, points as the unit of the page.
  gtk_print_operation_set_use_full_page(operation.get(), TRUE);
  gtk_print_operation_set_unit(operation.get(), GTK_UNIT_POINTS);
  // The dialog offers copies, page range, scaling and preview on its own; paper size and
  // orientation come with the embedded page setup, and "Selection" is offered as a page range.
  gtk_print_operation_set_embed_page_setup(operation.get(), TRUE);
  gtk_print_operation_set_support_selection(operation.get(), TRUE);
  gtk_print_operation_set_has_selection(operation.get(), FALSE);
  // The progress window belongs to a print the user started in the dialog.
  gtk_print_operation_set_show_progress(operation.get(), action == GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG);
  if (!export_to.empty()) gtk_print_operation_set_export_filename(operation.get(), export_to.c_str());
  g_signal_connect(operation.get(), "request-page-setup", G_CALLBACK(on_request_page_setup), &job);
  g_signal_connect(operation.get(), "draw-page", G_CALLBACK(on_draw_page), &job);

  GErrorSlot run_error;
  const GtkPrintOperationResult result = gtk_print_operation_run(operation.get(), action, parent, run_error.out());
  return print_outcome(result, gtk_print_operation_get_status(operation.get()), run_error.message());
}

}  // namespace

GtkPrintSettings* new_print_settings(const std::string& printer) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  // The dialog selects the named printer once the print system lists it, and the default printer
  // when it never does.
  if (!printer.empty()) gtk_print_settings_set_printer(settings, printer.c_str());
  return settings;
}

Result<PrintOutcome> print_pdf_with_dialog(GtkWindow* parent, const std::string& path, const std::string& printer) {
  return run_print(parent, path, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, {}, printer);
}

Result<PrintOutcome> print_pdf_to_file(const std::string& path, const std::string& output) {
  return run_print(nullptr, path, GTK_PRINT_OPERATION_ACTION_EXPORT, output, {});
}

}  // namespace paxolune
