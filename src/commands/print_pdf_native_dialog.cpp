// Prints a PDF through the system print dialog. The dialog job is handed to the main thread and
// its answer comes back over a one-shot channel; commands already run on the main thread, so the
// job runs at once, and a job that ends without answering ends the wait with an error.
#include <glib.h>

#include <future>

#include "runtime/app.h"
#include "runtime/pdf_print.h"
#include "runtime/text.h"
#include "src/commands/commands.h"

namespace paxolune {
namespace {

using Answer = Result<std::string>;

struct PanelJob {
  App* app;
  std::string path;
  std::string printer;
  std::promise<Answer> reply;
};

Answer print_pdf_with_panel(App& app, const std::string& path, const std::string& printer) {
  if (!g_main_context_is_owner(g_main_context_default()))
    return fail("print_pdf_native_dialog closure not on main thread");
  auto outcome = print_pdf_with_dialog(app.parent_window(), path, printer);
  if (!outcome) return outcome.failure();
  return std::string(*outcome == PrintOutcome::printed ? "printed" : "cancelled");
}

}  // namespace

Result<std::string> print_pdf_native_dialog(App& app, const std::string& path, const std::string& printer) {
  log_line("[print_pdf_native_dialog] path=" + path + (printer.empty() ? "" : " printer=" + printer));
  // A NUL would cut the path and the dialog would print whatever file the text before it names.
  if (path.find('\0') != std::string::npos) return fail("print refused: the path holds a NUL character");
  // A printer name is a short line of text; anything else starts the dialog on the default printer.
  const bool usable_name = printer.size() <= 256 && is_utf8(printer) &&
                           printer.find_first_of(std::string("\0\n\r", 3)) == std::string::npos;
  auto* job = new PanelJob{&app, path, usable_name ? printer : std::string(), {}};
  std::future<Answer> answer = job->reply.get_future();
  g_main_context_invoke_full(
      g_main_context_default(), G_PRIORITY_DEFAULT,
      +[](gpointer data) {
        auto* j = static_cast<PanelJob*>(data);
        // Runs inside GLib: a failure becomes the answer instead of unwinding through it.
        try {
          j->reply.set_value(print_pdf_with_panel(*j->app, j->path, j->printer));
        } catch (const std::exception& error) {
          j->reply.set_value(fail(std::string("print failed: ") + error.what()));
        }
        return G_SOURCE_REMOVE;
      },
      job, +[](gpointer data) { delete static_cast<PanelJob*>(data); });
  Answer state = fail("");
  try {
    state = answer.get();
  } catch (const std::future_error& error) {
    return fail(std::string("recv from main thread failed: ") + error.what());
  }
  if (state) log_line("[print_pdf_native_dialog] state=" + *state);
  return state;
}

}  // namespace paxolune
