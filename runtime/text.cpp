#include "runtime/text.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>

namespace paxolune {

std::string_view trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string to_lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool is_utf8(std::string_view bytes) { return g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr); }

std::string lossy_utf8(std::string_view bytes) {
  // A NUL byte is valid text and stays; each run between them is made valid on its own, since the
  // repaired text comes back NUL-terminated.
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = std::min(bytes.find('\0', start), bytes.size());
    const std::string_view run = bytes.substr(start, nul - start);
    // An empty view may have no data at all, which GLib refuses; an empty run is valid as it stands.
    char* valid = g_utf8_make_valid(run.empty() ? "" : run.data(), static_cast<gssize>(run.size()));
    out += valid;
    g_free(valid);
    if (nul == bytes.size()) return out;
    out += '\0';
    start = nul + 1;
  }
}

std::string quote_text(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buffer[12];
          std::snprintf(buffer, sizeof buffer, "\\u{%x}", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string escape_controls(std::string_view text) {
  const std::string valid = lossy_utf8(text);
  std::string out;
  out.reserve(valid.size());
  auto escape = [&out](unsigned code) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "\\u{%x}", code);
    out += buffer;
  };
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const auto c = static_cast<unsigned char>(valid[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) escape(c);
    // U+0080..U+009F (C1 controls, NEL among them) are 0xC2 0x80..0x9F in UTF-8.
    else if (c == 0xc2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) >= 0x80 &&
             static_cast<unsigned char>(valid[i + 1]) <= 0x9f)
      escape(static_cast<unsigned char>(valid[++i]));
    // U+2028 and U+2029, the line and paragraph separators.
    else if (valid.compare(i, 3, "\xe2\x80\xa8") == 0 || valid.compare(i, 3, "\xe2\x80\xa9") == 0) {
      escape(valid[i + 2] == '\xa8' ? 0x2028 : 0x2029);
      i += 2;
    } else out += static_cast<char>(c);
  }
  return out;
}

void log_line(std::string_view line) {
  // A value inside the line (a path, a page's console text) can hold a newline or a terminal
  // escape; escaped here, it can neither forge a line nor drive the terminal.
  const std::string safe = escape_controls(line);
  std::fwrite(safe.data(), 1, safe.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace paxolune
