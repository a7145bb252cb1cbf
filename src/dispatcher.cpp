/*
 * Routes a call from the page to the command with exactly that name and turns its outcome into the
 * reply. Arguments are read before the command starts, so an ArgumentError from a reader leaves
 * with nothing run. Printer lists and device records are converted to JSON here, which is why
 * those branches resolve or reject by hand.
 */
#include "src/dispatcher.h"

#include "src/commands/commands.h"

namespace paxolune {

bool command_dispatch(App& app, Invocation& call) {
  const std::string& name = call.command;
  Reply& reply = *call.reply;
  if (name == "greet") {
    reply.resolve(greet(call.string_arg("name")));
  } else if (name == "print_pdf") {
    const std::string path = call.string_arg("path");
    reply.answer(print_pdf(path, call.optional_string_arg("printer")));
  } else if (name == "print_pdf_native_dialog") {
    // An absent printer becomes an empty string here, whereas print_pdf receives the absence
    // itself and then omits lp's "-d" option.
    reply.answer(print_pdf_native_dialog(app, call.string_arg("path"), call.optional_string_arg("printer").value_or("")));
  } else if (name == "open_pdf_external") {
    reply.answer(open_pdf_external(app.paths(), call.string_arg("path")));
  } else if (name == "list_printers") {
    auto printers = list_printers();
    if (!printers) {
      reply.reject(printers.error());
    } else {
      Json list = Json::array();
      for (const auto& printer : *printers) list.push_back(to_json(printer));
      reply.resolve(list);
    }
  } else if (name == "get_device_id") {
    reply.answer(get_device_id(app.paths()));
  } else if (name == "get_device_info") {
    auto info = get_device_info(app.paths());
    if (info) reply.resolve(to_json(*info));
    else reply.reject(info.error());
  } else {
    // The reply is still unanswered on this path.
    return false;
  }
  return true;
}

}  // namespace paxolune
