// Collects an update bundle as it arrives and tells the page how far it got. The events go out in
// one order only: "Started" (with the announced length, if any), "Progress" for every chunk, and
// "Finished" once the whole bundle is here. A bundle that is longer than announced or than the
// limit, or ends short of its announced length, is refused and no further event is sent.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "runtime/json.h"
#include "runtime/result.h"

namespace paxolune::update {

/** The largest bundle accepted: far above the executable's size, far below what could fill a disk. */
inline constexpr std::uint64_t kMaxBundleBytes = 256ull * 1024 * 1024;

class BundleDownload {
 public:
  using Emit = std::function<void(const Json& event)>;
  BundleDownload(std::optional<std::uint64_t> content_length, std::uint64_t limit, Emit emit);

  Status start();
  Status add(std::span<const std::uint8_t> chunk);
  /** The stream ended: answers whether the bundle is whole. */
  Status finish();

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  Status refuse(Failure why);

  std::optional<std::uint64_t> content_length_;
  std::uint64_t limit_;
  Emit emit_;
  std::vector<std::uint8_t> bytes_;
  bool started_ = false, failed_ = false, finished_ = false;
};

}  // namespace paxolune::update
