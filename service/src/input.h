#pragma once
#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "envelope.h"

namespace paxolune::service {

/// Length of a text as the pages count it (UTF-16 code units), or nothing when it is not valid UTF-8.
std::optional<std::size_t> utf16Length(const std::string &text);

/// The text without blanks at both ends (ASCII white space and the ideographic space).
std::string trimBlanks(const std::string &text);

bool hasControlCharacters(const std::string &text);

/// "YYYY-MM-DD" naming a real calendar day.
bool isCalendarDate(const std::string &text);

/// A birthday as the profile records hold it: a calendar day, optionally followed by a time of day
/// ("2020-03-07T00:00:00+08:00", "2020-03-07 08:30"); the pages use only the leading date.
bool isBirthdayText(const std::string &text);

/// The e-mail form the sign-in page accepts.
bool isEmailAddress(const std::string &text);

/// A generator code: kebab-case, lower-case letters and digits.
bool isTemplateCode(const std::string &text);

/// The JSON object of a POST body; anything else is refused.
json requestObject(const httplib::Request &req);

/// Field readers. Each refuses (throws `Refusal` with code 400 naming the field) when the value has the
/// wrong type or lies outside its range; the optional forms accept a missing key or null.
std::string requireText(const json &body, const char *key, std::size_t minLength, std::size_t maxLength);
std::optional<std::string> optionalText(const json &body, const char *key, std::size_t maxLength);
std::int64_t requireInteger(const json &body, const char *key, std::int64_t min, std::int64_t max);
std::optional<std::int64_t> optionalInteger(const json &body, const char *key, std::int64_t min, std::int64_t max);
std::optional<bool> optionalBool(const json &body, const char *key);

/// Query readers: a missing or empty parameter is nothing; anything not a plain decimal in range is refused.
std::optional<std::int64_t> queryInteger(const httplib::Request &req, const char *key, std::int64_t min,
                                         std::int64_t max);
std::optional<std::string> queryText(const httplib::Request &req, const char *key, std::size_t maxLength);

[[noreturn]] void refuseField(const char *key, const std::string &why);

}  // namespace paxolune::service
