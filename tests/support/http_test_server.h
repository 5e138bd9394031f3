#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

struct HttpRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after '?', empty when none
  std::vector<std::pair<std::string, std::string>> headers;
  // The value of a header, matched without regard to case; empty when absent.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  enum class Framing {
    ContentLength,   // the usual: the length is announced
    Chunked,         // chunked transfer coding, no length
    CloseDelimited,  // no length at all: the body ends when the connection closes
  };

  int status = 200;
  std::string body{};
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers{};
  Framing framing = Framing::ContentLength;
  // Announced in place of the real length when set (a server that lies, or a huge claim).
  long long announcedLength = -1;
  // Waits this long before answering (a slow server); cut short when the server stops.
  std::chrono::milliseconds delay{0};
  // Sends the first `stallAfterBytes` of the body, then goes quiet for `stallFor` (a server
  // that hangs mid-body); cut short when the server stops.
  std::size_t stallAfterBytes = 0;
  std::chrono::milliseconds stallFor{0};
  // Sends the body a few bytes at a time, this long apart (a server that drips); 0: at once.
  std::chrono::milliseconds dripEvery{0};
  std::size_t dripBytes = 2;
};

// A small HTTP/1.1 server for tests on 127.0.0.1 at a free port, serving on its own threads
// from the moment it is constructed. One request per connection. Routes match the path exactly;
// anything else gets 404. Every request is recorded, so a test can check what arrived.
//
//   test_support::HttpTestServer server;
//   server.Serve("/catalogue.json", {.body = R"({"items":[]})", .contentType = "application/json"});
//   auto request = web.Get(server.Url("/catalogue.json"), {{"secret-key", "k"}});
class HttpTestServer {
 public:
  using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

  HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;
  ~HttpTestServer();

  void Handle(std::string path, Handler handler);
  void Serve(std::string path, HttpResponse response);
  // Answers `path` with a redirect (302 by default) to `location`.
  void Redirect(std::string path, std::string location, int status = 302);

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;

  std::vector<HttpRequest> requests() const;
  int RequestCount(std::string_view path) const;

  // Sleeps up to `duration`, less when the server is stopping; for slow handlers.
  void SleepUnlessStopped(std::chrono::milliseconds duration);

 private:
  void AcceptLoop();
  void ServeConnection(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopSignal_;
  std::map<std::string, Handler, std::less<>> routes_;
  std::vector<HttpRequest> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptThread_;
};

}  // namespace test_support
