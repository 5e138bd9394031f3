#pragma once

#include <httplib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace catalogue {

// One connection's socket as the HTTP server reads and writes it. Reads are buffered and bounded
// by a deadline that each request sets: a request must arrive whole by then however slowly its
// bytes trickle in, so a slow client cannot keep a worker for longer. A write waits at most
// `writeTimeout` for the client to take more.
class ConnectionStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionStream(int socket, Clock::duration writeTimeout) : socket_(socket), writeTimeout_(writeTimeout) {}

  // Waits until the next request's first byte is there (or buffered already); false when the
  // client closed, `idle` passed, or `stop` says the server is going.
  template <class Stop>
  bool AwaitRequest(Clock::duration idle, Stop stop) {
    const auto until = Clock::now() + idle;
    while (begin_ == end_) {
      if (stop()) return false;
      const auto left = until - Clock::now();
      if (left <= Clock::duration::zero()) return false;
      // Short slices, so that a stopping server is noticed at once.
      const int result = Poll(POLLIN, std::min<Clock::duration>(left, std::chrono::milliseconds(100)));
      if (result < 0) return false;
      if (result > 0 && !Fill()) return false;
    }
    return true;
  }
  // The request now read must be whole by `deadline`.
  void SetReadDeadline(Clock::time_point deadline) { readDeadline_ = deadline; }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  // poll() for `events` up to `wait`: 1 ready, 0 not yet, -1 the connection is gone.
  int Poll(short events, Clock::duration wait) const;
  // One recv into the empty buffer; false when the client closed or failed.
  bool Fill();

  int socket_;
  Clock::duration writeTimeout_;
  Clock::time_point readDeadline_{};
  char buffer_[4096];
  std::size_t begin_ = 0, end_ = 0;
};

}  // namespace catalogue
