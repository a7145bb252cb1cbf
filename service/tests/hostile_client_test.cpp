// Clients that do not play fair: bodies that grow when decoded or never end, replies asked for in
// thousands of pieces, and clients that trickle their requests to hold the workers.
#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "running_service.h"

namespace paxolune::service::testing {
namespace {

/// A plain TCP connection to the stand-in, for requests no well-behaved client library would send.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    timeval bound{60, 0};  // a bound for a hang only
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  }
  ~RawConnection() { ::close(fd_); }
  bool connected() const { return connected_; }

  /// False once the stand-in has closed the connection (a reset included).
  bool send(const std::string &bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  /// Says the request is all there is: the client's side of the connection is shut.
  void finishSending() { ::shutdown(fd_, SHUT_WR); }

  /// Everything the stand-in sends until it closes the connection or `enough` bytes have come; never
  /// more than `enough`, so a reply that follows on a kept-alive connection stays for its reader.
  std::string receive(std::size_t enough = SIZE_MAX) {
    std::string bytes;
    char chunk[16 * 1024];
    while (bytes.size() < enough) {
      const ssize_t n = ::recv(fd_, chunk, std::min(sizeof chunk, enough - bytes.size()), 0);
      if (n <= 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
  }

  /// One reply on a kept-alive connection: its head and its Content-Length bytes.
  std::string receiveReply() {
    std::string bytes;
    char byte;
    while (bytes.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &byte, 1, 0) == 1) bytes += byte;
    std::size_t length = 0;
    if (auto at = bytes.find("Content-Length: "); at != std::string::npos) length = std::stoul(bytes.substr(at + 16));
    return bytes + receive(length);
  }

 private:
  int fd_;
  bool connected_ = false;
};

int statusOf(const std::string &reply) {
  int status = 0;
  std::sscanf(reply.c_str(), "HTTP/1.1 %d", &status);
  return status;
}

std::string bodyOf(const std::string &reply) {
  const auto end = reply.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

/// gzip of `size` bytes of JSON-ish filler, compressed as it is made so the test holds only the result.
std::string gzipOf(const std::string &head, std::size_t size) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out, filler(1 << 20, ' ');
  char buffer[64 * 1024];
  auto pump = [&](const std::string &in, int flush) {
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    do {
      zs.next_out = reinterpret_cast<Bytef *>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
  };
  pump(head, Z_NO_FLUSH);
  for (std::size_t done = head.size(); done < size; done += filler.size())
    pump(filler.substr(0, std::min(filler.size(), size - done)), Z_NO_FLUSH);
  pump("", Z_FINISH);
  deflateEnd(&zs);
  return out;
}

std::string postHead(const std::string &path, const std::string &extra,
                     const std::string &type = "application/json") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + type + "\r\n" +
         extra + "\r\n";
}

std::string chunked(std::size_t total, std::size_t chunk) {
  std::string body, piece(chunk, ' ');
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk);
  for (std::size_t done = 0; done < total; done += chunk) body += size + piece + "\r\n";
  return body + "0\r\n\r\n";
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(HostileClients, BodiesAreBoundedAsReceivedAndAsDecoded) {
  RunningService stand;
  const std::string device = R"({"device_id":"d-1","platform":"linux","app_version":"0.1.0"})";
  const std::string register_ = "/api/v1/paxolune/device/register";
  const std::string smallGzip = gzipOf(device, device.size());
  struct Case {
    const char *name;
    std::string request;
    int status;
  };
  const std::vector<Case> cases = {
      {"a small gzip body is decoded and taken",
       postHead(register_, "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(smallGzip.size()) + "\r\n") +
           smallGzip,
       200},
      {"no length and no chunks: an empty body, at once", postHead("/__control/clear", ""), 200},
      {"a small chunked body is taken",
       postHead(register_, "Transfer-Encoding: chunked\r\n") + "3d\r\n" + device + "\r\n0\r\n\r\n", 200},
      {"a gzip body that decodes to 200 MiB",
       [&] {
         const std::string bomb = gzipOf(R"({"device_id":")", 200u << 20);
         return postHead(register_, "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) +
                                        "\r\n") +
                bomb;
       }(),
       413},
      {"a chunked body of 8 MiB", postHead(register_, "Transfer-Encoding: chunked\r\n") + chunked(8u << 20, 4096), 413},
      {"a chunked body to an unknown address", postHead("/api/nowhere", "Transfer-Encoding: chunked\r\n") + chunked(8u << 20, 4096),
       413},
      {"a declared length over the limit", postHead(register_, "Content-Length: 104857600\r\n"), 413},
      {"a multipart form", postHead(register_, "Content-Length: 4\r\n", "multipart/form-data; boundary=x") + "--x-",
       415},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const long before = peakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    RawConnection connection(stand.port());
    ASSERT_TRUE(connection.connected());
    connection.send(c.request);  // the stand-in may close before it has all of a refused body
    const std::string reply = connection.receive();
    EXPECT_EQ(statusOf(reply), c.status) << reply.substr(0, 200);
    if (c.status != 200) EXPECT_NE(bodyOf(reply).find("\"code\""), std::string::npos) << reply.substr(0, 200);
    std::printf("[figures] %s: %zu bytes sent, HTTP %d, peak memory grew %ld KiB, %lld ms\n", c.name, c.request.size(),
                statusOf(reply), peakKilobytes() - before,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start).count()));
  }
  // Still serving.
  EXPECT_EQ(stand.get("/api/v1/paxolune/template/list").status, 200);
}

TEST(HostileClients, AnOversizedBodySentSlowlyStillGetsItsRefusal) {
  // A client on a busy machine sends a body over the limit in pieces with pauses, 1.6 s in all. The
  // refusal is sent at once; the connection must not be reset under the client while its body is
  // still coming, or the client never reads the refusal.
  RunningService stand;
  RawConnection connection(stand.port());
  ASSERT_TRUE(connection.connected());
  const std::size_t length = 2u << 20;
  ASSERT_TRUE(connection.send(postHead("/api/v1/paxolune/history/create", "Content-Length: " + std::to_string(length) + "\r\n")));
  const std::string piece(length / 8, ' ');
  for (int i = 0; i < 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(connection.send(piece)) << "the connection was closed after " << i << " pieces";
  }
  const std::string reply = connection.receive();
  EXPECT_EQ(statusOf(reply), 413) << reply.substr(0, 200);
}

TEST(HostileClients, ARangeReplyIsNeverLargerThanThePicture) {
  RunningService stand;
  const std::string path = "/paxolune/flashcard/wild-animals/zebra.png";
  const std::size_t size = stand.get(path).raw.size();
  ASSERT_GT(size, 1000u);
  auto ranges = [](int count) {
    std::string text = "bytes=";
    for (int i = 0; i < count; ++i) text += i ? ",0-" : "0-";
    return text;
  };
  struct Case {
    const char *name;
    std::string range;
    int status;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"one range", "bytes=0-99", 206, 100},
      {"an open range", "bytes=100-", 206, size - 100},
      {"two ranges: the whole picture", "bytes=0-9,20-29", 200, size},
      {"2,600 ranges of the whole picture: the whole picture once", ranges(2600), 200, size},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Reply reply = stand.get(path, "", {{"Range", c.range}});
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.raw.size(), c.length);
    std::printf("[figures] Range %s (%zu bytes of header): reply %zu bytes, picture %zu bytes\n", c.name,
                c.range.size(), reply.raw.size(), size);
  }
}

TEST(HostileClients, SlowClientsCannotHoldEveryWorker) {
  ConnectionLimits limits;
  limits.requestTime = std::chrono::milliseconds(3000);
  RunningService stand({.limits = limits});

  // 64 clients that send a request line and then one header byte at a time, as slowly as they are let.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<RawConnection>(stand.port()));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->send("GET /api/v1/paxolune/template/list HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    while (trickling) {
      for (auto &connection : slow) connection->send("a");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });

  const auto start = std::chrono::steady_clock::now();
  RawConnection normal(stand.port());
  normal.send("GET /api/v1/paxolune/template/list HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  const std::string reply = normal.receive();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(statusOf(reply), 200);
  std::printf("[figures] a normal request with 64 slow clients connected: %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));

  // A slow client is dropped once its request time is over, however it keeps trickling.
  const std::string dropped = slow.front()->receive();
  EXPECT_TRUE(dropped.empty() || statusOf(dropped) == 400) << dropped.substr(0, 100);
  trickling = false;
  trickle.join();
}

// Two workers, and a crowd that would hold them for minutes: idle kept-alive connections, requests
// trickled a byte at a time, bodies that never finish. Connections wait for their requests without a
// worker, so an ordinary request is answered while all of them are still there.
TEST(HostileClients, IdleAndTricklingConnectionsLeaveTheWorkersFree) {
  ConnectionLimits limits;
  limits.workers = 2;
  limits.requestTime = std::chrono::minutes(10);
  RunningService stand({.limits = limits});
  const std::string list = "GET /api/v1/paxolune/template/list HTTP/1.1\r\nHost: 127.0.0.1\r\n";

  std::vector<std::unique_ptr<RawConnection>> crowd;
  for (int i = 0; i < 48; ++i) {
    crowd.push_back(std::make_unique<RawConnection>(stand.port()));
    ASSERT_TRUE(crowd.back()->connected());
    switch (i % 3) {
      case 0:  // kept alive after one answer, then silent
        crowd.back()->send(list + "\r\n");
        ASSERT_EQ(statusOf(crowd.back()->receiveReply()), 200);
        break;
      case 1: crowd.back()->send(list + "X-Slow: "); break;
      case 2: crowd.back()->send(postHead("/api/v1/user/send-code", "Content-Length: 900000\r\n") + "{\"acc"); break;
    }
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    while (trickling) {
      for (std::size_t i = 0; i < crowd.size(); ++i)
        if (i % 3 != 0) crowd[i]->send("a");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });

  // Answered at all within the connection's hang bound: before, every worker was held for ten minutes.
  for (int i = 0; i < 4; ++i) {
    RawConnection normal(stand.port());
    normal.send(list + "Connection: close\r\n\r\n");
    EXPECT_EQ(statusOf(normal.receive()), 200) << "request " << i;
  }
  trickling = false;
  trickle.join();
}

// What the waiting room reads ahead belongs to the next request: two requests sent at once get two
// replies in order, and a body that waits for "100 Continue" gets it and is then answered.
TEST(HostileClients, PipelinedRequestsAndBodiesWaitingForLeaveAreServed) {
  RunningService stand;
  RawConnection pipelined(stand.port());
  const std::string list = "GET /api/v1/paxolune/template/list HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  pipelined.send(list + list);
  EXPECT_EQ(statusOf(pipelined.receiveReply()), 200);
  EXPECT_EQ(statusOf(pipelined.receiveReply()), 200);

  // A client that sends its request and shuts its side at once still gets its answer.
  RawConnection halfClosed(stand.port());
  halfClosed.send("GET /api/v1/paxolune/template/list HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  halfClosed.finishSending();
  EXPECT_EQ(statusOf(halfClosed.receive()), 200);

  RawConnection waiting(stand.port());
  const std::string body = R"({"application_id":5,"type":"email","account":"a@example.com"})";
  waiting.send(postHead("/api/v1/user/send-code",
                        "Content-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n"));
  const std::string leave = waiting.receive(25);
  EXPECT_EQ(leave, "HTTP/1.1 100 Continue\r\n\r\n");
  waiting.send(body);
  std::string reply = waiting.receive();
  while (reply.rfind("HTTP/1.1 100", 0) == 0) reply = reply.substr(reply.find("\r\n\r\n") + 4);
  EXPECT_EQ(statusOf(reply), 200) << reply.substr(0, 200);
}

TEST(HostileClients, AClientPastItsCapIsTurnedAway) {
  ConnectionLimits limits;
  limits.perClient = 4;
  RunningService stand({.limits = limits});
  // Five kept-alive connections from one address: four are served, one is told to come back.
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (int i = 0; i < 5; ++i) connections.push_back(std::make_unique<RawConnection>(stand.port()));
  std::map<int, int> statuses;
  for (auto &connection : connections) {
    connection->send("GET /api/v1/paxolune/template/list HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ++statuses[statusOf(connection->receiveReply())];
  }
  EXPECT_EQ(statuses[200], 4);
  EXPECT_EQ(statuses[503], 1);
}

}  // namespace
}  // namespace paxolune::service::testing
