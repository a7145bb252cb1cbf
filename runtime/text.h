// Small text helpers shared by the commands and the plugins.
#pragma once

#include <string>
#include <string_view>

namespace paxolune {

std::string_view trim(std::string_view text);
std::string to_lower_ascii(std::string_view text);
/** Whether the bytes are valid UTF-8 (a path that is not cannot be handed to the page and back). */
bool is_utf8(std::string_view bytes);
/** Bytes from a program or a file as UTF-8, invalid sequences replaced by U+FFFD. */
std::string lossy_utf8(std::string_view bytes);
/** The text in double quotes with quotes, backslashes and control characters escaped. */
std::string quote_text(std::string_view text);
/**
 * The text as one printable line: control characters (C0, DEL, C1, the Unicode line and paragraph
 * separators) written as escapes (\n, \r, \t, \u{1b}); invalid UTF-8 replaced by U+FFFD.
 */
std::string escape_controls(std::string_view text);
/** One diagnostic line, its control characters escaped, on standard output, flushed at once so tests and logs see it. */
void log_line(std::string_view line);

}  // namespace paxolune
