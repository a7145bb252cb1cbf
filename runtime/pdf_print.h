// Prints a PDF file through the GTK print dialog: every page drawn at its actual size, each with
// its own paper size and orientation.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "runtime/result.h"

namespace paxolune {

enum class PrintOutcome { printed, cancelled };

/**
 * Must run on the main thread; the dialog is modal and runs its own loop. With a printer name the
 * dialog opens with that printer chosen, or with the system's default when it is gone.
 */
Result<PrintOutcome> print_pdf_with_dialog(GtkWindow* parent, const std::string& path, const std::string& printer = {});

/** Fresh settings for one print, naming the printer to start with when one is given. */
GtkPrintSettings* new_print_settings(const std::string& printer);

/**
 * The same print operation without a dialog, written to a PDF file instead of a printer: the
 * path the dialog takes after the user pressed Print, for checks that cannot press it.
 */
Result<PrintOutcome> print_pdf_to_file(const std::string& path, const std::string& output);

/**
 * What the caller hears once the operation has run: only the user's cancel is "cancelled"; an
 * operation that failed, or a job the print system gave up on, is an error.
 */
Result<PrintOutcome> print_outcome(GtkPrintOperationResult result, GtkPrintStatus status, const std::string& error);

}  // namespace paxolune
