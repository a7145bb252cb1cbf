/*
 * Turns request data into checked values, or throws a Refusal through refuseField that names the
 * bad field. The predicates and text helpers at the top only report or return, and leave the
 * decision to their caller. Text from a JSON body and from the query goes through checkTextValue,
 * which measures it with utf16Length, so both have the same limits. Integers take two paths:
 * integerValue for JSON numbers and from_chars for query text. The only state kept between calls
 * is constant: tables and patterns built on first use.
 */
#include "input.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <regex>

namespace paxolune::service {

// Decodes one character per round: the lead byte gives the number of continuation bytes, and each
// of those adds six bits. E4 BD A0 starts with 0x4, becomes 0x13D, then 0x4F60, and counts as one
// unit.
std::optional<std::size_t> utf16Length(const std::string &text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    std::uint32_t point;
    if (lead < 0x80) {
      extra = 0;
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      point = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // The last continuation byte sits at i + extra, so that index must lie inside the text; a
    // character cut off at the end is refused before the loop reads past it.
    if (i + extra >= text.size() && extra > 0) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = (point << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 decodes to 0, below the 0x80 a two-byte form must reach),
    // surrogate halves and values beyond Unicode.
    if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    // Points from 0x10000 up need a surrogate pair in UTF-16, so U+1F600 counts as 2.
    units += point >= 0x10000 ? 2 : 1;
    i += extra + 1;
  }
  return units;
}

std::string trimBlanks(const std::string &text) {
  static const std::string ideographicSpace = "\xE3\x80\x80";
  std::size_t begin = 0, end = text.size();
  for (;;) {
    if (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
      // The cast before isspace matters: a negative char, as in multi-byte text, would be
      // undefined behaviour.
      ++begin;
    } else if (end - begin >= 3 && text.compare(begin, 3, ideographicSpace) == 0) {
      begin += 3;
    } else {
      break;
    }
  }
  // The same from the other end, never moving before begin, so a text of blanks alone becomes
  // empty. The three bytes compared cannot straddle two characters of valid UTF-8, because E3 only
  // occurs as a lead byte.
  for (;;) {
    if (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
      --end;
    } else if (end - begin >= 3 && text.compare(end - 3, 3, ideographicSpace) == 0) {
      end -= 3;
    } else {
      break;
    }
  }
  return text.substr(begin, end - begin);
}

bool hasControlCharacters(const std::string &text) {
  // Works on bytes: tabs and line breaks count as control characters, while the bytes of
  // multi-byte characters are all 0x80 or above and pass.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

bool isCalendarDate(const std::string &text) {
  static const std::regex form(R"(^(\d{4})-(\d{2})-(\d{2})$)");
  std::smatch parts;
  if (!std::regex_match(text, parts, form)) return false;
  // The pattern has fixed the digit counts, so stoi can neither throw nor overflow here.
  int year = std::stoi(parts[1]), month = std::stoi(parts[2]), day = std::stoi(parts[3]);
  // The month must be checked before it indexes the table below.
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 has one.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The first ten bytes must be a date and the rest, if there is any, a time. Seconds, fraction and
// zone are optional, but a fraction needs seconds before it.
bool isBirthdayText(const std::string &text) {
  static const std::regex timeOfDay(
      R"(^[T ]([01]\d|2[0-3]):[0-5]\d(:[0-5]\d(\.\d{1,9})?)?(Z|[+-]([01]\d|2[0-3]):?[0-5]\d)?$)");
  if (text.size() < 10 || !isCalendarDate(text.substr(0, 10))) return false;
  return text.size() == 10 || std::regex_match(text.substr(10), timeOfDay);
}

bool isEmailAddress(const std::string &text) {
  static const std::regex form(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
  // The length is tested first, so the pattern only runs on short input.
  return text.size() <= 254 && std::regex_match(text, form);
}

bool isTemplateCode(const std::string &text) {
  // Hyphens may only stand between groups: "a-b" passes, "-a", "a-" and "a--b" do not.
  static const std::regex form(R"(^[a-z0-9]+(-[a-z0-9]+)*$)");
  return !text.empty() && text.size() <= 64 && std::regex_match(text, form);
}

// Always throws. Callers rely on that and use the checked value on the next line without an else.
void refuseField(const char *key, const std::string &why) {
  throw Refusal(codes::badInput, std::string("参数错误：") + key + " " + why);
}

json requestObject(const httplib::Request &req) {
  // With exceptions off, malformed JSON comes back as a discarded value and gets the same refusal
  // as an array or a bare number. The body must already be in req.body.
  json body = json::parse(req.body, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded() || !body.is_object()) throw Refusal(codes::badInput, "请求体必须是 JSON 对象");
  return body;
}

namespace {

void checkTextValue(const char *key, const std::string &value, std::size_t minLength, std::size_t maxLength) {
  auto length = utf16Length(value);
  if (!length) refuseField(key, "不是有效的 UTF-8 文本");
  if (*length < minLength) refuseField(key, minLength == 1 ? "不能为空" : "太短");
  if (*length > maxLength) refuseField(key, "最多 " + std::to_string(maxLength) + " 个字符");
}

std::optional<std::int64_t> integerValue(const json &value) {
  if (value.is_number_integer()) {
    // An unsigned value above INT64_MAX would turn negative in the conversion below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      return std::nullopt;
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    double number = value.get<double>();
    // Accepts 3.0 as 3 and refuses 3.5. The range is tested before the cast, since casting a
    // double that does not fit is undefined; within it a double holds whole numbers exactly.
    if (number >= -9.0e15 && number <= 9.0e15 && number == static_cast<double>(static_cast<std::int64_t>(number)))
      return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

}  // namespace

std::string requireText(const json &body, const char *key, std::size_t minLength, std::size_t maxLength) {
  auto found = body.find(key);
  if (found == body.end() || found->is_null()) refuseField(key, "缺失");
  if (!found->is_string()) refuseField(key, "应为文本");
  std::string value = found->get<std::string>();
  checkTextValue(key, value, minLength, maxLength);
  return value;
}

std::optional<std::string> optionalText(const json &body, const char *key, std::size_t maxLength) {
  auto found = body.find(key);
  if (found == body.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) refuseField(key, "应为文本");
  std::string value = found->get<std::string>();
  checkTextValue(key, value, 0, maxLength);
  return value;
}

std::int64_t requireInteger(const json &body, const char *key, std::int64_t min, std::int64_t max) {
  // Type and range are refused inside optionalInteger, so an empty result here can only mean a
  // missing key or null.
  auto value = optionalInteger(body, key, min, max);
  if (!value) refuseField(key, "缺失");
  return *value;
}

std::optional<std::int64_t> optionalInteger(const json &body, const char *key, std::int64_t min, std::int64_t max) {
  auto found = body.find(key);
  if (found == body.end() || found->is_null()) return std::nullopt;
  auto value = integerValue(*found);
  if (!value) refuseField(key, "应为整数");
  if (*value < min || *value > max)
    refuseField(key, "应在 " + std::to_string(min) + " 到 " + std::to_string(max) + " 之间");
  return value;
}

std::optional<bool> optionalBool(const json &body, const char *key) {
  auto found = body.find(key);
  if (found == body.end() || found->is_null()) return std::nullopt;
  if (!found->is_boolean()) refuseField(key, "应为 true 或 false");
  return found->get<bool>();
}

std::optional<std::int64_t> queryInteger(const httplib::Request &req, const char *key, std::int64_t min,
                                         std::int64_t max) {
  if (!req.has_param(key)) return std::nullopt;
  const std::string text = req.get_param_value(key);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  // from_chars takes no leading blank or plus sign and reports overflow as an error. The end check
  // refuses leftovers, so "12a" and "3.0" fail, though a JSON 3.0 is accepted.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) refuseField(key, "应为整数");
  if (value < min || value > max)
    refuseField(key, "应在 " + std::to_string(min) + " 到 " + std::to_string(max) + " 之间");
  return value;
}

std::optional<std::string> queryText(const httplib::Request &req, const char *key, std::size_t maxLength) {
  if (!req.has_param(key)) return std::nullopt;
  std::string text = req.get_param_value(key);
  // An empty parameter is nothing here, whereas optionalText returns an empty JSON string as a
  // value.
  if (text.empty()) return std::nullopt;
  checkTextValue(key, text, 0, maxLength);
  return text;
}

}  // namespace paxolune::service
