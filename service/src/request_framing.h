#pragma once
#include <cstddef>
#include <string_view>

namespace paxolune::service {

/// How far the bytes received on a connection go towards one whole HTTP/1.1 request.
struct RequestProgress {
  enum State {
    incomplete,  // more bytes are needed before a worker can answer without waiting on the client
    complete,    // a whole request (head and body) is here
    handOver,    // a worker must answer now: the head or body is too large or cannot be framed
  } state = incomplete;
  /// The head asks for "100 Continue" before it sends its body, and the body has not begun.
  bool wantsContinue = false;
};

/// Looks at the first request in `bytes`. A body is framed by Content-Length or chunked transfer
/// coding; a head over `headLimit` or a body over `bodyLimit` (as sent) is handed over at once, so
/// the worker refuses it without the waiting it would otherwise take.
RequestProgress requestProgress(std::string_view bytes, std::size_t headLimit, std::size_t bodyLimit);

}  // namespace paxolune::service
