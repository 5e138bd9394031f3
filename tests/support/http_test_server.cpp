/*
 * Answers HTTP requests over loopback sockets for tests. One thread accepts connections and gives
 * each a worker, which reads the request head, records the request, looks up a handler by path,
 * runs it and sends the response with the framing and pauses it asks for. The mutex guards the
 * routes and the recorded requests and serves the stop signal, while the atomic stop flag is also
 * read without it. Shutdown has an order: set the flag, wake the sleepers, join the accept thread,
 * then join the workers.
 */
#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

// Checked before each read, so a head can pass it by almost one 4096-byte buffer.
constexpr size_t MAX_HEAD_BYTES = 64 * 1024;
constexpr size_t CHUNK_BYTES = 16 * 1024;

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    // Other codes still get a well-formed status line: 418 goes out as "418 Status".
    default:
      return "Status";
  }
}

// False once the peer is gone (it may abort mid-body on purpose).
bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // The kernel may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
    // peer into an error return; without it SIGPIPE would end the test process.
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Takes the head without its closing blank line. "GET /a?b=1 HTTP/1.1" gives method GET, path "/a"
// and query "b=1"; the version is not looked at.
bool ParseHead(std::string_view head, HttpRequest& request) {
  auto lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  auto firstSpace = requestLine.find(' ');
  // With no first space, npos + 1 wraps to 0 and this search finds nothing either, so the check
  // below refuses the line.
  auto secondSpace = requestLine.find(' ', firstSpace + 1);
  if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) return false;
  request.method = std::string(requestLine.substr(0, firstSpace));
  std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  auto question = target.find('?');
  request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));

  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
  while (!rest.empty()) {
    auto end = rest.find("\r\n");
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    auto colon = line.find(':');
    // A line without a colon is skipped, not refused. Others split at the first colon, so "X: 1:2"
    // keeps "1:2" as its value.
    if (colon == std::string_view::npos) continue;
    request.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                 std::string(Trim(line.substr(colon + 1))));
  }
  return true;
}

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
  // The first match wins when a header is repeated.
  for (const auto& [key, value] : headers)
    if (EqualsIgnoringCase(key, name)) return value;
  return {};
}

HttpTestServer::HttpTestServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 64) != 0) {
    ::close(listenFd_);
    throw std::runtime_error(std::string("test server: cannot listen: ") + std::strerror(errno));
  }
  // Asks which port the system picked, so that Url can name it. The accept thread starts last,
  // once the socket and port are set.
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
  {
    // The flag is set under the mutex so that a sleeper cannot test it, miss the notify and then
    // wait out its full time.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  acceptThread_.join();
  ::close(listenFd_);
  // No worker is added once the accept loop has ended.
  for (auto& worker : workers_) worker.join();
}

void HttpTestServer::Handle(std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A second call for the same path replaces the handler; a request already being answered goes on
  // with its own copy.
  routes_[std::move(path)] = std::move(handler);
}

void HttpTestServer::Serve(std::string path, HttpResponse response) {
  // The lambda keeps its own response and copies it out for each request, so one answer cannot
  // change the next.
  Handle(std::move(path), [response](const HttpRequest&, HttpResponse& out) { out = response; });
}

void HttpTestServer::Redirect(std::string path, std::string location, int status) {
  HttpResponse response;
  response.status = status;
  response.headers.emplace_back("Location", std::move(location));
  Serve(std::move(path), std::move(response));
}

std::string HttpTestServer::Url(std::string_view path) const {
  // Nothing is put between port and path, so `path` must bring its leading slash.
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<HttpRequest> HttpTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int HttpTestServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  // Compares the path without its query, so a request for "/a?x=1" counts for "/a".
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [&](auto& r) { return r.path == path; }));
}

void HttpTestServer::SleepUnlessStopped(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  // The wait lets go of the mutex, so other connections carry on meanwhile. The caller must not
  // hold it already.
  stopSignal_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

void HttpTestServer::AcceptLoop() {
  while (!stopping_) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // Waits at most 50 ms at a time, so the loop notices the stop flag even when no client
    // connects.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    // A thread per connection keeps a slow answer from holding up the others. Finished threads
    // stay in the list until the destructor joins them.
    workers_.emplace_back([this, fd] { ServeConnection(fd); });
  }
}

void HttpTestServer::ServeConnection(int fd) {
  // A client that goes silent makes recv fail after 2 seconds; the reading loop then ends, and an
  // incomplete head is answered with 400.
  timeval timeout{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_HEAD_BYTES) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  HttpRequest request;
  HttpResponse response;
  auto headEnd = head.find("\r\n\r\n");
  if (headEnd == std::string::npos || !ParseHead(std::string_view(head).substr(0, headEnd), request)) {
    response.status = 400;
  } else {
    // The handler is copied out and run after the lock is released: one that calls
    // SleepUnlessStopped or requests() would otherwise lock the mutex twice.
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      // Recorded before the handler runs, so a client that has its answer can count on finding the
      // request here. Heads that fail to parse are not recorded.
      requests_.push_back(request);
      if (auto it = routes_.find(request.path); it != routes_.end()) handler = it->second;
    }
    if (handler) {
      // A failing handler answers 500 rather than taking the test process down.
      try {
        handler(request, response);
      } catch (const std::exception& e) {
        // Drops whatever the handler had filled in before it threw, delays and headers included.
        response = HttpResponse{};
        response.status = 500;
        response.body = e.what();
      }
    } else {
      response.status = 404;
      response.body = "no route for " + request.path;
    }
  }
  if (response.delay.count() > 0) SleepUnlessStopped(response.delay);

  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  out += "Connection: close\r\n";
  if (!response.contentType.empty()) out += "Content-Type: " + response.contentType + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  using Framing = HttpResponse::Framing;
  if (response.framing == Framing::Chunked) {
    out += "Transfer-Encoding: chunked\r\n";
  } else if (response.framing == Framing::ContentLength) {
    // Zero counts as set. A 5-byte body with announcedLength 100 claims 100 bytes, sends 5 and
    // ends the stream. CloseDelimited adds no length header.
    long long length = response.announcedLength >= 0 ? response.announcedLength
                                                     : static_cast<long long>(response.body.size());
    out += "Content-Length: " + std::to_string(length) + "\r\n";
  }
  out += "\r\n";
  bool alive = SendAll(fd, out);
  // HEAD gets the same headers as GET, length included, but no body.
  if (alive && request.method != "HEAD") {
    std::string_view body = response.body;
    if (response.stallFor.count() > 0 && response.framing != Framing::Chunked) {
      // substr stops at the end of the body, so a stall point beyond it sends everything and then
      // waits.
      std::string_view first = body.substr(0, response.stallAfterBytes);
      alive = SendAll(fd, first);
      body.remove_prefix(first.size());
      SleepUnlessStopped(response.stallFor);
    }
    if (response.dripEvery.count() > 0 && response.framing != Framing::Chunked) {
      // Five bytes at two a time go out as 2, 2 and 1, with a pause after each. A stop ends the
      // dripping early and leaves the rest for the final send.
      while (alive && !body.empty() && !stopping_) {
        std::string_view piece = body.substr(0, response.dripBytes);
        body.remove_prefix(piece.size());
        alive = SendAll(fd, piece);
        SleepUnlessStopped(response.dripEvery);
      }
    }
    if (response.framing == Framing::Chunked) {
      while (alive && !body.empty()) {
        std::string_view piece = body.substr(0, CHUNK_BYTES);
        body.remove_prefix(piece.size());
        char size[32];
        // Chunk sizes are in hexadecimal: 40000 bytes go out as 4000, 4000 and 1c40, that is
        // 16384, 16384 and 7232.
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        alive = SendAll(fd, size) && SendAll(fd, piece) && SendAll(fd, "\r\n");
      }
      // The zero chunk marks a complete body, so it is sent only when each chunk before it went
      // out.
      if (alive) SendAll(fd, "0\r\n\r\n");
    } else {
      SendAll(fd, body);
    }
  }
  ::shutdown(fd, SHUT_WR);
  // Let the client read everything before the socket goes (a close with unread data resets it).
  while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
  }
  ::close(fd);
}

}  // namespace test_support
