/*
 * Holds client connections on one thread until a request has arrived whole, so that no worker has
 * to wait for slow input. Other threads queue connections through enter and wake the epoll loop
 * with an eventfd; the loop admits them, reads what arrives and checks it for completeness. Each
 * connection leaves through one of two callbacks: ready_ takes over the open socket, while closed_
 * is told after the socket was closed. The lock covers incoming_ and stopped_; waiting_ belongs to
 * the loop's thread until stop has joined it.
 */
#include "waiting_room.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "request_framing.h"

namespace paxolune::service {
namespace {

void closeSocket(int sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

}  // namespace

WaitingRoom::WaitingRoom(Times times, Ready ready, Closed closed)
    : times_(times), ready_(std::move(ready)), closed_(std::move(closed)) {
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epoll_ < 0 || wake_ < 0) throw std::system_error(errno, std::generic_category(), "waiting room");
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  // Started last, because the loop uses both descriptors at once.
  thread_ = std::thread([this] { run(); });
}

WaitingRoom::~WaitingRoom() {
  // Joins the thread before the descriptors it polls are closed; after an earlier stop this
  // returns at once.
  stop();
  ::close(wake_);
  ::close(epoll_);
}

void WaitingRoom::enter(WaitingConnection connection) {
  {
    std::lock_guard lock(incomingLock_);
    // Checked under the same lock as the push, so nothing can join the queue once stop has set the
    // flag.
    if (!stopped_) {
      incoming_.push_back(std::move(connection));
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
      return;
    }
  }
  // Reached only after stop. The lock is already released here, so closed_ runs without it, on the
  // caller's thread.
  closeSocket(connection.sock);
  closed_(connection);
}

// Must not be called from a callback running on the loop's thread, since that thread would then be
// joining itself.
void WaitingRoom::stop() {
  {
    std::lock_guard lock(incomingLock_);
    if (stopped_) return;
    stopped_ = true;
    // Ends the current epoll_wait early instead of leaving it to its timeout.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
  }
  thread_.join();
  // With the thread joined and enter refusing newcomers, both containers can be emptied without
  // the lock.
  for (auto &[sock, waiting] : waiting_) {
    closeSocket(sock);
    closed_(waiting.connection);
  }
  waiting_.clear();
  for (WaitingConnection &connection : incoming_) {
    closeSocket(connection.sock);
    closed_(connection);
  }
  incoming_.clear();
}

void WaitingRoom::run() {
  std::vector<epoll_event> events(256);
  auto lastSweep = Clock::now();
  for (;;) {
    // Deadlines are looked at every tenth of a second; no connection is held much past its time.
    const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 100);
    const auto now = Clock::now();
    std::vector<WaitingConnection> arrived;
    {
      std::lock_guard lock(incomingLock_);
      // Returning before the swap leaves late arrivals in incoming_, where stop finds and closes
      // them.
      if (stopped_) return;
      arrived.swap(incoming_);
    }
    for (int i = 0; i < count; ++i) {
      const int sock = events[static_cast<std::size_t>(i)].data.fd;
      if (sock == wake_) {
        std::uint64_t drained;
        // Reading resets the eventfd counter; left unread, it would make every later epoll_wait
        // return immediately.
        [[maybe_unused]] const ssize_t read = ::read(wake_, &drained, sizeof drained);
        continue;
      }
      auto found = waiting_.find(sock);
      if (found == waiting_.end()) continue;
      // A client may send its request and then shut its side: the request is still answered.
      const bool open = receive(found->second, now);
      // Tried before open is looked at, so a whole request followed by the client's end of stream
      // is passed on, not closed.
      if (passOnWhenWhole(found->second)) {
        waiting_.erase(found);
      } else if (!open) {
        close(found->second);
        waiting_.erase(found);
      }
    }
    for (WaitingConnection &connection : arrived) admit(std::move(connection), now);
    // Under load epoll_wait returns far more often than its timeout, so this keeps the walk over
    // all connections to at most one per 100 ms.
    if (now - lastSweep >= std::chrono::milliseconds(100)) {
      lastSweep = now;
      for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.until <= now) {
          close(it->second);
          it = waiting_.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
}

void WaitingRoom::admit(WaitingConnection connection, Clock::time_point now) {
  // A connection with nothing received gets the firstByte allowance; the request allowance
  // replaces it once bytes are there.
  Waiting waiting{std::move(connection), now + times_.firstByte, false};
  if (!waiting.connection.received.empty()) {
    // The rest of what a client sent with its last request: the next one has begun, or is whole.
    waiting.started = true;
    waiting.until = now + times_.request;
    if (passOnWhenWhole(waiting)) return;
  }
  const int sock = waiting.connection.sock;
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = sock;
  if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &event) != 0) {
    close(waiting);
    return;
  }
  // Bytes that reached the socket before registration are not missed: epoll is level-triggered
  // here and reports them on the next wait.
  waiting_.emplace(sock, std::move(waiting));
}

// Reads what is available without blocking. False means that the client ended its side or the
// socket failed; true means that the connection can go on waiting.
bool WaitingRoom::receive(Waiting &waiting, Clock::time_point now) {
  WaitingConnection &connection = waiting.connection;
  // Never more than a whole request and a little: what is past it is the client's next request,
  // read when that one's turn comes.
  const std::size_t most = times_.headBytes + times_.bodyBytes + 64 * 1024;
  char chunk[16 * 1024];
  while (connection.received.size() < most) {
    const ssize_t got = ::recv(connection.sock, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got == 0) return false;
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    // The deadline is set at the first bytes only, so a client sending one byte at a time cannot
    // extend it.
    if (!waiting.started) {
      waiting.started = true;
      waiting.until = now + times_.request;
    }
    connection.received.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

bool WaitingRoom::passOnWhenWhole(Waiting &waiting) {
  WaitingConnection &connection = waiting.connection;
  // Judges the whole buffer collected so far, not just the latest chunk.
  const RequestProgress progress = requestProgress(connection.received, times_.headBytes, times_.bodyBytes);
  if (progress.state == RequestProgress::incomplete) {
    if (progress.wantsContinue && !connection.continueSent) {
      // The client waits for leave to send its body; the worker's own "100 Continue" later is a
      // second interim reply, which clients read past.
      static const char go[] = "HTTP/1.1 100 Continue\r\n\r\n";
      ::send(connection.sock, go, sizeof go - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
      // Remembered so that further partial reads of the body don't send the interim reply again.
      connection.continueSent = true;
    }
    return false;
  }
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.sock, nullptr);
  // The socket leaves epoll before this call, because its new owner may read from it at once. From
  // admit it was never registered, and the failed removal is ignored. The caller must drop its
  // entry afterwards, as the connection has been moved out.
  ready_(std::move(connection));
  return true;
}

// Leaves the entry in waiting_; callers that hold one there erase it themselves, which lets the
// sweep keep a valid iterator.
void WaitingRoom::close(Waiting &waiting) {
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, waiting.connection.sock, nullptr);
  closeSocket(waiting.connection.sock);
  closed_(waiting.connection);
}

}  // namespace paxolune::service
