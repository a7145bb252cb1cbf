#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <memory>
#include <unordered_map>

#include "waiting_room.h"

namespace paxolune::service {

/// What one connection and one client may take from the server.
struct ConnectionLimits {
  std::size_t workers = 256;    // requests answered at once; more wait in the queue
  std::size_t perClient = 128;  // of which one client address may hold; beyond, 503 and closed
  /// A request's line, headers and body must all arrive within this time, however slowly they trickle.
  std::chrono::milliseconds requestTime{10'000};
  /// A request body, as received (chunked or not) and as decoded (gzip, deflate, brotli).
  std::size_t bodyBytes = 1024 * 1024;
  int listenBacklog = 1024;
};

/// cpp-httplib's server with our own connection loop: a bound on the time a request may take to
/// arrive and on the bytes it may bring, a cap of connections per client, a growing pool of workers,
/// a longer listen queue, and at most one byte range per reply. The library's own loop only times out
/// single reads, so a client sending a byte every few seconds would hold a worker for ever; and it
/// keeps a worker on every idle kept-alive connection. Here connections wait for their requests in a
/// waiting room, and a worker is given a request only once it is whole.
class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits);
  ~GuardedServer() override;

  /// After bind: the library listens with a queue of 5; listen again with ours.
  void raiseListenBacklog();
  const ConnectionLimits &limits() const { return limits_; }

  enum class Body { complete, tooLarge, broken };
  /// Reads the request body through the reader into `req.body`, decoded. When it is over `bodyBytes`
  /// or broken, the connection is closed after the reply.
  Body readBody(const httplib::Request &req, const httplib::ContentReader &reader) const;

  /// Closes the connection of the request being handled on this thread once its reply is sent.
  static void closeAfterReply();

 private:
  bool process_and_close_socket(socket_t sock) override;
  WaitingRoom &waitingRoom();
  /// Answers the whole request that came on the connection, then hands it back to the waiting room.
  void serve(WaitingConnection connection);
  bool admit(const std::string &client);
  void release(const std::string &client);

  ConnectionLimits limits_;
  std::mutex clientsLock_;
  std::unordered_map<std::string, std::size_t> connectionsByClient_;
  std::once_flag started_;
  std::unique_ptr<httplib::TaskQueue> servingPool_;
  std::unique_ptr<WaitingRoom> waitingRoom_;  // after the pool: destroyed first
};

}  // namespace paxolune::service
