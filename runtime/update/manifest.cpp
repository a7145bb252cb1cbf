/*
 * Turns an endpoint's JSON text into a Release, stopping at the first member that is missing,
 * mistyped or malformed. The checks are about form only: the version must parse, the url needs an
 * http or https prefix and the signature must not be empty. Whether the signature matches a bundle
 * is not decided here.
 */
#include "runtime/update/manifest.h"

#include "runtime/update/version.h"

namespace paxolune::update {
namespace {

// An absent member and a null are treated alike: an error if required, otherwise an empty string.
// A present but empty string passes even when required, so the caller checks further.
Result<std::string> text_member(const Json& object, const char* key, bool required) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) return fail(std::string("the update manifest has no `") + key + "`");
    return std::string();
  }
  if (!it->is_string()) return fail(std::string("the update manifest's `") + key + "` is not text");
  return it->get<std::string>();
}

}  // namespace

Result<Release> parse_release(std::string_view text) {
  // With exceptions off, bad JSON comes back as a discarded value.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return fail("the update manifest is not a JSON object");
  Release release;
  auto version = text_member(json, "version", true);
  if (!version) return version.failure();
  if (!SemVer::parse(*version)) return fail("the update manifest's version \"" + *version + "\" is not a semantic version");
  auto date = text_member(json, "pub_date", false);
  if (!date) return date.failure();
  auto notes = text_member(json, "notes", false);
  if (!notes) return notes.failure();
  auto url = text_member(json, "url", true);
  if (!url) return url.failure();
  if (url->rfind("https://", 0) != 0 && url->rfind("http://", 0) != 0)
    return fail("the update manifest's url \"" + *url + "\" is not an http or https address");
  auto signature = text_member(json, "signature", true);
  if (!signature) return signature.failure();
  if (signature->empty()) return fail("the update manifest's signature is empty");
  release.version = *version;
  release.date = *date;
  release.notes = *notes;
  release.url = *url;
  release.signature = *signature;
  release.raw = std::move(json);
  return release;
}

}  // namespace paxolune::update
