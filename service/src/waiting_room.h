#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace paxolune::service {

/// A connection between requests: its socket, who holds it, and what it has sent that no worker has
/// read yet.
struct WaitingConnection {
  int sock = -1;
  std::string client;
  std::string received;
  std::size_t requestsLeft = 0;  // on this connection, before it is closed
  bool continueSent = false;
};

/// Holds connections while their next request arrives, however slowly, on one thread of its own, and
/// passes a connection on only once a whole request is there. Workers are thus spent on answering,
/// never on waiting: a client that trickles its request, or keeps many idle connections open, holds a
/// socket and a little memory, not a worker.
class WaitingRoom {
 public:
  struct Times {
    std::chrono::milliseconds firstByte;  // an idle connection is closed after this
    std::chrono::milliseconds request;    // from a request's first byte to its last
    std::size_t headBytes, bodyBytes;
  };
  using Ready = std::function<void(WaitingConnection)>;
  using Closed = std::function<void(const WaitingConnection &)>;

  /// `ready` is called on the room's thread with each connection whose request is whole (or must be
  /// refused by a worker now); `closed` after the room closes a connection itself.
  WaitingRoom(Times times, Ready ready, Closed closed);
  ~WaitingRoom();
  WaitingRoom(const WaitingRoom &) = delete;
  WaitingRoom &operator=(const WaitingRoom &) = delete;

  /// Takes the connection; safe from any thread. After `stop`, closes it at once.
  void enter(WaitingConnection connection);
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Waiting {
    WaitingConnection connection;
    Clock::time_point until;  // the first byte's deadline, then the request's
    bool started = false;     // some of the next request has come
  };

  void run();
  void admit(WaitingConnection connection, Clock::time_point now);
  /// Reads what the socket has; false when the client has closed its side or the connection failed.
  bool receive(Waiting &waiting, Clock::time_point now);
  /// Passes the connection on when its request is whole; true when it did.
  bool passOnWhenWhole(Waiting &waiting);
  void close(Waiting &waiting);

  const Times times_;
  const Ready ready_;
  const Closed closed_;
  int epoll_ = -1, wake_ = -1;
  std::mutex incomingLock_;
  std::vector<WaitingConnection> incoming_;
  bool stopped_ = false;
  std::unordered_map<int, Waiting> waiting_;  // the room's thread only
  std::thread thread_;
};

}  // namespace paxolune::service
