#include "guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

namespace paxolune::service {
namespace {

using Clock = std::chrono::steady_clock;

/// Workers are started as connections need them, up to a maximum, and then kept: a burst of picture
/// requests or of slow clients does not leave later requests waiting behind a fixed pool.
class GrowingPool : public httplib::TaskQueue {
 public:
  explicit GrowingPool(std::size_t maxWorkers) : maxWorkers_(maxWorkers) {}
  ~GrowingPool() override { shutdown(); }

  void enqueue(std::function<void()> job) override {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (idle_ == 0 && workers_.size() < maxWorkers_) {
      workers_.emplace_back([this] { work(); });
    } else {
      ready_.notify_one();
    }
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto &worker : workers_) worker.join();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        ++idle_;
        ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping, with nothing left to do
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  const std::size_t maxWorkers_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

std::string addressText(const sockaddr_storage &address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in &>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 &>(address).sin6_addr, text, sizeof text);
  }
  return text;
}

int portOf(const sockaddr_storage &address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
  return 0;
}

std::string peerAddress(socket_t sock, int *port = nullptr) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(sock, reinterpret_cast<sockaddr *>(&address), &length) != 0) return {};
  if (port) *port = portOf(address);
  return addressText(address);
}

/// One connection as the library reads and writes it. Every read of a request is bounded by the
/// request's deadline and its byte allowance, not only by the time of a single read.
class GuardedStream : public httplib::Stream {
 public:
  /// `received`: what the waiting room has already read of this connection.
  GuardedStream(socket_t sock, std::string received, const std::atomic<socket_t> &listening, time_t readTimeoutSec,
                time_t writeTimeoutSec)
      : sock_(sock),
        listening_(listening),
        readTimeout_(readTimeoutSec * 1000),
        writeTimeout_(writeTimeoutSec * 1000),
        buffer_(std::move(received)) {
    bufferEnd_ = buffer_.size();
  }

  /// What the client has sent beyond the request just answered.
  std::string unread() const { return buffer_.substr(bufferStart_, bufferEnd_ - bufferStart_); }

  void startRequest(std::chrono::milliseconds time, std::size_t allowance) {
    deadline_ = Clock::now() + time;
    allowance_ = allowance;
    received_ = 0;
  }
  void spend() { spent_ = true; }
  bool overAllowance() const { return overAllowance_; }
  bool spent() const { return spent_; }

  bool is_readable() const override { return bufferedBytes() > 0 || waitFor(POLLIN, readBudget()); }
  bool is_writable() const override { return waitFor(POLLOUT, writeTimeout_); }

  ssize_t read(char *ptr, size_t size) override {
    if (spent_) return -1;
    if (bufferedBytes() == 0) {
      if (!waitFor(POLLIN, readBudget())) return fail();
      buffer_.resize(16 * 1024);
      const ssize_t got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
      if (got <= 0) return got == 0 ? 0 : fail();
      bufferStart_ = 0;
      bufferEnd_ = static_cast<std::size_t>(got);
    }
    const std::size_t n = std::min(size, bufferedBytes());
    if (received_ + n > allowance_) {
      overAllowance_ = true;
      return fail();
    }
    std::copy_n(buffer_.data() + bufferStart_, n, ptr);
    bufferStart_ += n;
    received_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char *ptr, size_t size) override {
    if (!waitFor(POLLOUT, writeTimeout_)) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string &ip, int &port) const override { ip = peerAddress(sock_, &port); }
  void get_local_ip_and_port(std::string &ip, int &port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr *>(&address), &length) != 0) return;
    ip = addressText(address);
    port = portOf(address);
  }
  socket_t socket() const override { return sock_; }

 private:
  std::size_t bufferedBytes() const { return bufferEnd_ - bufferStart_; }

  std::chrono::milliseconds readBudget() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    return std::max(std::chrono::milliseconds(0), std::min(left, readTimeout_));
  }

  /// Waits in short slices so that a stopping server is noticed.
  bool waitFor(short events, std::chrono::milliseconds budget) const {
    const auto until = Clock::now() + budget;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd entry{sock_, events, 0};
      const int ready = ::poll(&entry, 1, static_cast<int>(std::clamp<long long>(left, 0, 100)));
      if (ready > 0) return (entry.revents & (events | POLLHUP)) != 0;
      if (ready < 0 && errno != EINTR) return false;
      if (left <= 0 || listening_ == INVALID_SOCKET) return false;
    }
  }

  ssize_t fail() {
    spent_ = true;  // whatever is left of this request cannot be read as the next one
    return -1;
  }

  socket_t sock_;
  const std::atomic<socket_t> &listening_;
  std::chrono::milliseconds readTimeout_, writeTimeout_;
  Clock::time_point deadline_ = Clock::now();
  std::size_t allowance_ = 0, received_ = 0;
  bool spent_ = false, overAllowance_ = false;
  std::string buffer_;
  std::size_t bufferStart_ = 0, bufferEnd_ = 0;
};

thread_local GuardedStream *currentStream = nullptr;

/// Closing a socket with unread bytes in it resets the connection, and the client may lose the reply
/// it was sent (a 413 for its body, say). Say we are done, then read what is still coming for as
/// long as it keeps coming: a client on a busy machine can take seconds over a body of a few
/// megabytes, and one that stops sending for `quietEnough` has sent what it meant to. The bound on
/// the bytes and the whole time keeps a client that never stops from holding the worker.
void drainBeforeClose(socket_t sock, std::chrono::milliseconds quietEnough, std::chrono::milliseconds atMost) {
  ::shutdown(sock, SHUT_WR);
  const auto giveUp = Clock::now() + atMost;
  std::size_t drained = 0;
  char sink[16 * 1024];
  while (drained < (16u << 20)) {
    const auto until = std::min(giveUp, Clock::now() + quietEnough);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    pollfd entry{sock, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(left)) <= 0) return;
    const ssize_t n = ::recv(sock, sink, sizeof sink, 0);
    if (n <= 0) return;
    drained += static_cast<std::size_t>(n);
  }
}

/// Request line and headers, on top of the body: the library stops at 8 KiB per line and 100 headers.
constexpr std::size_t kHeadAllowance = 128 * 1024;

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
  const std::size_t workers = limits_.workers;
  new_task_queue = [workers] { return new GrowingPool(workers); };
  set_payload_max_length(limits_.bodyBytes);
}

void GuardedServer::raiseListenBacklog() {
  const socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, limits_.listenBacklog);
}

void GuardedServer::closeAfterReply() {
  if (currentStream) currentStream->spend();
}

GuardedServer::Body GuardedServer::readBody(const httplib::Request &req, const httplib::ContentReader &reader) const {
  std::string body;
  const std::size_t limit = limits_.bodyBytes;
  const std::string declared = req.get_header_value("Content-Length");
  // A request with neither a length nor chunks has no body (the library would read to the end of
  // the connection).
  if (declared.empty() && !req.has_header("Transfer-Encoding")) {
    const_cast<httplib::Request &>(req).body.clear();
    return Body::complete;
  }
  bool tooLarge = !declared.empty() && std::strtoull(declared.c_str(), nullptr, 10) > limit;
  if (tooLarge) {
    // Refused without reading: the library would read a declared length whole only to skip it.
    closeAfterReply();
    return Body::tooLarge;
  }
  // The reader hands over the body decoded; counting here bounds what a small compressed body can
  // grow into, and a chunked body of any length.
  const bool complete = reader([&body, &tooLarge, limit](const char *data, std::size_t length) {
    if (body.size() + length > limit) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (!complete || tooLarge) {
    closeAfterReply();
    return tooLarge || (currentStream && currentStream->overAllowance()) ? Body::tooLarge : Body::broken;
  }
  // Handlers that read the body are handed the request as const, but it is this request's own
  // object: keep the body in it, where the input checks and the request log read it.
  const_cast<httplib::Request &>(req).body = std::move(body);
  return Body::complete;
}

bool GuardedServer::admit(const std::string &client) {
  std::lock_guard lock(clientsLock_);
  std::size_t &count = connectionsByClient_[client];
  if (count >= limits_.perClient) return false;
  ++count;
  return true;
}

void GuardedServer::release(const std::string &client) {
  std::lock_guard lock(clientsLock_);
  if (auto found = connectionsByClient_.find(client); found != connectionsByClient_.end() && --found->second == 0)
    connectionsByClient_.erase(found);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  std::string client = peerAddress(sock);
  if (!admit(client)) {
    static const char busy[] =
        "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nRetry-After: 1\r\nContent-Length: 0\r\n\r\n";
    ::send(sock, busy, sizeof busy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Briefly: a crowd of connections is being turned away, and each must not hold us for long.
    drainBeforeClose(sock, std::chrono::seconds(1), std::chrono::seconds(1));
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return false;
  }
  waitingRoom().enter({sock, std::move(client), {}, keep_alive_max_count_, false});
  return true;
}

WaitingRoom &GuardedServer::waitingRoom() {
  std::call_once(started_, [this] {
    const std::size_t workers = limits_.workers;
    servingPool_.reset(new GrowingPool(workers));
    const WaitingRoom::Times times{std::chrono::seconds(keep_alive_timeout_sec_), limits_.requestTime, kHeadAllowance,
                                   limits_.bodyBytes};
    waitingRoom_ = std::make_unique<WaitingRoom>(
        times, [this](WaitingConnection connection) {
          auto held = std::make_shared<WaitingConnection>(std::move(connection));
          servingPool_->enqueue([this, held] { serve(std::move(*held)); });
        },
        [this](const WaitingConnection &connection) { release(connection.client); });
  });
  return *waitingRoom_;
}

void GuardedServer::serve(WaitingConnection connection) {
  GuardedStream stream(connection.sock, std::move(connection.received), svr_sock_, read_timeout_sec_,
                       write_timeout_sec_);
  currentStream = &stream;
  stream.startRequest(limits_.requestTime, kHeadAllowance + limits_.bodyBytes);
  bool connectionClosed = false;
  const bool served = svr_sock_ != INVALID_SOCKET &&
                      process_request(stream, connection.requestsLeft <= 1, connectionClosed, [](httplib::Request &req) {
                        // Many ranges of one small picture can make a reply many times its size: serve
                        // one range, or the whole when more are asked for.
                        if (req.ranges.size() > 1) req.ranges.clear();
                      });
  currentStream = nullptr;
  if (served && !connectionClosed && !stream.spent() && connection.requestsLeft > 1) {
    // Kept alive: back to the waiting room until the next request is whole.
    connection.received = stream.unread();
    connection.requestsLeft -= 1;
    connection.continueSent = false;
    waitingRoom().enter(std::move(connection));
    return;
  }
  if (stream.spent()) drainBeforeClose(connection.sock, std::chrono::seconds(2), std::chrono::seconds(20));
  ::shutdown(connection.sock, SHUT_RDWR);
  ::close(connection.sock);
  release(connection.client);
}

GuardedServer::~GuardedServer() {
  // The room first: workers finishing a request then close their connection instead of handing it back.
  if (waitingRoom_) waitingRoom_->stop();
  if (servingPool_) servingPool_->shutdown();
}

}  // namespace paxolune::service
