/*
 * Buffers an incoming bundle in memory and reports each accepted step to the callback as a JSON
 * event. A caller runs start, then add for each chunk, then finish; three flags refuse calls
 * outside that order. Sizes are checked before bytes are stored, and a refusal is final: the
 * buffer is emptied and later calls fail without an event.
 */
#include "runtime/update/download.h"

#include <string>

namespace paxolune::update {

BundleDownload::BundleDownload(std::optional<std::uint64_t> content_length, std::uint64_t limit, Emit emit)
    : content_length_(content_length), limit_(limit), emit_(std::move(emit)) {}

Status BundleDownload::refuse(Failure why) {
  failed_ = true;
  // clear alone keeps the capacity, so shrink_to_fit asks for the memory back.
  bytes_.clear();
  bytes_.shrink_to_fit();
  return why;
}

Status BundleDownload::start() {
  if (started_ || failed_) return fail("the download was already started");
  started_ = true;
  if (content_length_ && *content_length_ > limit_)
    return refuse(fail("the update is too large: " + std::to_string(*content_length_) + " bytes announced, at most " +
                       std::to_string(limit_) + " accepted"));
  // Reserved only after the limit check, so a huge announced length cannot cause a huge
  // allocation.
  if (content_length_) bytes_.reserve(static_cast<std::size_t>(*content_length_));
  Json data = Json::object();
  if (content_length_) data["contentLength"] = *content_length_;
  emit_(Json{{"event", "Started"}, {"data", data}});
  return done();
}

Status BundleDownload::add(std::span<const std::uint8_t> chunk) {
  if (!started_ || failed_ || finished_) return fail("the download is not running");
  // Tested before the insert: with 100 bytes announced and 90 held, a chunk of 11 makes 101 and is
  // refused.
  const std::uint64_t total = bytes_.size() + chunk.size();
  if (content_length_ && total > *content_length_)
    return refuse(fail("the update download is longer than the announced " + std::to_string(*content_length_) + " bytes"));
  if (total > limit_) return refuse(fail("the update is too large: more than " + std::to_string(limit_) + " bytes"));
  bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
  emit_(Json{{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
  return done();
}

Status BundleDownload::finish() {
  if (!started_ || failed_ || finished_) return fail("the download is not running");
  if (content_length_ && bytes_.size() != *content_length_)
    return refuse(fail("the update download is truncated: " + std::to_string(bytes_.size()) + " of " +
                       std::to_string(*content_length_) + " bytes arrived"));
  if (bytes_.empty()) return refuse(fail("the update download is empty"));
  finished_ = true;
  emit_(Json{{"event", "Finished"}});
  return done();
}

}  // namespace paxolune::update
