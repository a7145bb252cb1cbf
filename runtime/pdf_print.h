// Prints a PDF file through the GTK print dialog: every page drawn at its actual size, each with
// its own paper size and orientation.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "runtime/result.h"

namespace paxolune {

enum class PrintOutcome { printed, cancelled };

/** Must run on the main thread; the dialog is modal and runs its own loop. */
Result<PrintOutcome> print_pdf_with_dialog(GtkWindow* parent, const std::string& path);

}  // namespace paxolune
