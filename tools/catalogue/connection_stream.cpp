/*
 * Gives the HTTP server buffered reads and bounded waits on a plain socket. A read takes what the
 * buffer holds and goes to the socket only when it is empty, first waiting for data until the
 * request's deadline. Writes wait for room under their own timeout, and both go through the same
 * poll wrapper.
 */
#include "connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace catalogue {
namespace {

// For another address family `ip` becomes empty and `port` keeps its value.
void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

int ConnectionStream::Poll(short events, Clock::duration wait) const {
  pollfd fd{socket_, events, 0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  // A negative timeout would make poll wait forever, so zero is the floor; a wait of 90 s is cut
  // to 60 s.
  const int timeout = static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
  int result;
  do {
    result = ::poll(&fd, 1, timeout);
  } while (result < 0 && errno == EINTR);
  if (result < 0) return -1;
  if (result == 0) return 0;
  // Readable with a hang-up still has bytes to read; an error alone has none.
  if ((fd.revents & (POLLERR | POLLNVAL)) && !(fd.revents & events)) return -1;
  // A hang-up alone also counts as ready when reading: the recv that follows returns 0 and Fill
  // reports the close.
  return 1;
}

// Overwrites the buffer from its start, so it may be called only when everything in it has been
// read.
bool ConnectionStream::Fill() {
  ssize_t n;
  do {
    n = ::recv(socket_, buffer_, sizeof buffer_, 0);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  begin_ = 0;
  end_ = static_cast<std::size_t>(n);
  return true;
}

bool ConnectionStream::is_readable() const {
  // Bytes already buffered can be read even after the deadline.
  if (begin_ < end_) return true;
  const auto left = readDeadline_ - Clock::now();
  return left > Clock::duration::zero() && Poll(POLLIN, left) > 0;
}

bool ConnectionStream::is_writable() const {
  return Poll(POLLOUT, writeTimeout_) > 0;
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (begin_ == end_) {
    if (!is_readable() || !Fill()) return -1;
  }
  // May give less than asked: with 10 bytes buffered, a request for 100 returns 10 rather than
  // waiting for more.
  const std::size_t n = std::min(size, end_ - begin_);
  std::memcpy(ptr, buffer_ + begin_, n);
  begin_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  ssize_t n;
  do {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process. The count returned may be less than `size`.
    n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

}  // namespace catalogue
