// When the bytes a connection has sent make a whole request, so that a worker answers it without
// waiting on the client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "request_framing.h"

namespace paxolune::service {
namespace {

// handOver is expected where waiting for more bytes cannot help, as with a malformed length or a
// size over a limit; incomplete is expected where the rest may still come.
TEST(RequestFraming, WholeRequestsAreToldFromPartsAndFromRefusals) {
  using S = RequestProgress::State;
  // Both heads stop before the empty line, so that a row can add headers and then close the head
  // with its own \r\n.
  const std::string get = "GET /x HTTP/1.1\r\nHost: h\r\n";
  const std::string post = "POST /x HTTP/1.1\r\nHost: h\r\n";
  struct Case {
    const char *name;
    std::string bytes;
    S state;
    // Compared for each row, so a row that leaves it out also asserts that the client is not
    // waiting for leave.
    bool wantsContinue = false;
  };
  // The last two rows share a head that declares 3 body bytes: with none sent the client still
  // waits for leave, with one sent it no longer does, and both stay incomplete.
  const std::vector<Case> cases = {
      {"a head without its empty line", get + "X-Slow: aaa", S::incomplete},
      {"a head alone", get + "\r\n", S::complete},
      {"a head and a second request behind it", get + "\r\n" + get, S::complete},
      {"part of a declared body", post + "Content-Length: 10\r\n\r\n12345", S::incomplete},
      {"a declared body, whole", post + "content-length:  10 \r\n\r\n1234567890", S::complete},
      {"a body over the limit, refused before it comes", post + "Content-Length: 2000\r\n\r\n", S::handOver},
      {"a length that is not a number", post + "Content-Length: 1e3\r\n\r\n", S::handOver},
      {"two lengths that differ", post + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", S::handOver},
      {"a head over the limit", get + "X-Long: " + std::string(300, 'a'), S::handOver},
      {"chunks still coming", post + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", S::incomplete},
      {"chunks to the last one", post + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\n\r\n", S::complete},
      {"chunks with a trailer", post + "Transfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\nX-T: 1\r\n\r\n", S::complete},
      {"a chunk size that is not hex", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", S::handOver},
      {"a chunk longer than it said", post + "Transfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n", S::handOver},
      {"chunks over the limit", post + "Transfer-Encoding: chunked\r\n\r\n400\r\n" + std::string(1100, 'a'), S::handOver},
      {"a body that waits for leave", post + "Content-Length: 3\r\nExpect: 100-continue\r\n\r\n", S::incomplete, true},
      {"leave already used", post + "Content-Length: 3\r\nExpect: 100-continue\r\n\r\na", S::incomplete, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The head may take 256 bytes and the body 1024. The long head is 26 + 8 + 300 = 334 bytes, so
    // only the head limit can refuse it.
    const RequestProgress progress = requestProgress(c.bytes, 256, 1024);
    EXPECT_EQ(progress.state, c.state);
    EXPECT_EQ(progress.wantsContinue, c.wantsContinue);
  }
}

}  // namespace
}  // namespace paxolune::service
