// The catalogue server against slow and many clients on loopback: 200 connections that never finish
// their headers leave room for a keyed request and are cut off after the header time-out; a client
// that trickles its headers is cut off too; a kept-alive connection ends when idle or after its
// 100th request; 1,000 requests from 50 clients all succeed; the request log escapes what the
// client sent.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "catalogue_app.h"
#include "http_server.h"

namespace catalogue_e2e {
namespace {

using Clock = std::chrono::steady_clock;

struct Socket {
  explicit Socket(int port) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Socket() { ::close(fd); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  bool Send(const std::string& text) const {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Whether the server closed the connection within `bound` (data it sends first is read past).
  bool ClosedWithin(std::chrono::seconds bound) const {
    const auto until = Clock::now() + bound;
    char buffer[4096];
    do {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, bound.count() > 0 ? 100 : 0) <= 0) continue;
      if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
    } while (Clock::now() < until);
    return false;
  }
  // One whole response (headers and a body of Content-Length), or empty when the connection ends.
  std::string Response() const {
    std::string text;
    char buffer[4096];
    std::size_t need = std::string::npos;
    while (need == std::string::npos || text.size() < need) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return {};
      text.append(buffer, static_cast<std::size_t>(n));
      const auto end = text.find("\r\n\r\n");
      if (need == std::string::npos && end != std::string::npos) {
        const auto at = text.find("Content-Length: ");
        need = end + 4 + (at < end ? std::stoul(text.substr(at + 16)) : 0);
      }
    }
    return text;
  }
  int fd;
  bool connected = false;
};

std::string KeyedRequest(const std::string& connection = "keep-alive") {
  return "GET /catalogue.json HTTP/1.1\r\nHost: 127.0.0.1\r\nsecret-key: " + KEY +
         "\r\nConnection: " + connection + "\r\n\r\n";
}

class SlowClients : public CatalogueScene {
 protected:
  catalogue::CatalogueServer& Server(bool verbose = false) {
    return StartServer({.root = MakeCatalogueFolder(tmp() / "site"), .verbose = verbose});
  }
  std::string Document() const { return app::testing::ReadText(tmp() / "site/catalogue.json"); }
};

TEST_F(SlowClients, TwoHundredSlowConnectionsLeaveRoomForAKeyedRequestAndAreCutOff) {
  auto& server = Server();
  std::vector<std::unique_ptr<Socket>> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(std::make_unique<Socket>(server.port()));
    ASSERT_TRUE(slow.back()->connected);
    // Headers begun and never ended.
    ASSERT_TRUE(slow.back()->Send("GET /catalogue.json HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  httplib::Client client("127.0.0.1", server.port());
  client.set_connection_timeout(10, 0);
  client.set_read_timeout(10, 0);
  const auto start = Clock::now();
  auto answer = client.Get("/catalogue.json", {{"secret-key", KEY}});
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, Document());
  std::printf("a keyed request beside 200 slow connections was answered in %.1f ms\n", took * 1000);
  // The header time-out (5 s) ends every one of them; the bound only catches a server that never does.
  for (const auto& s : slow) EXPECT_TRUE(s->ClosedWithin(std::chrono::seconds(60)));
}

TEST_F(SlowClients, TricklingHeadersAnIdleConnectionAndAHundredRequestsEachEndTheConnection) {
  auto& server = Server();
  {
    // A byte every 200 ms: each read is quick, the whole request never comes.
    Socket trickle(server.port());
    ASSERT_TRUE(trickle.connected);
    const auto until = Clock::now() + std::chrono::seconds(60);
    bool cut = false;
    while (!cut && Clock::now() < until) {
      cut = !trickle.Send("x") || trickle.ClosedWithin(std::chrono::seconds(0));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(cut) << "a client trickling its headers kept its connection for a minute";
  }
  {
    Socket idle(server.port());
    ASSERT_TRUE(idle.Send(KeyedRequest()));
    EXPECT_NE(idle.Response().find("200 OK"), std::string::npos);
    EXPECT_TRUE(idle.ClosedWithin(std::chrono::seconds(60))) << "an idle kept-alive connection stayed open";
  }
  {
    Socket busy(server.port());
    for (int i = 1; i <= catalogue::HttpServer::MAX_REQUESTS; ++i) {
      ASSERT_TRUE(busy.Send(KeyedRequest())) << "request " << i;
      const std::string response = busy.Response();
      ASSERT_NE(response.find("200 OK"), std::string::npos) << "request " << i;
      EXPECT_EQ(response.find("Connection: close") != std::string::npos,
                i == catalogue::HttpServer::MAX_REQUESTS)
          << "request " << i;
    }
    EXPECT_TRUE(busy.ClosedWithin(std::chrono::seconds(60)));
  }
}

TEST_F(SlowClients, AThousandRequestsFromFiftyClientsAllSucceed) {
  auto& server = Server();
  const std::string document = Document();
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 50; ++c)
    clients.emplace_back([&] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_keep_alive(true);
      client.set_read_timeout(30, 0);
      for (int r = 0; r < 20; ++r) {
        auto answer = client.Get("/catalogue.json", {{"secret-key", KEY}});
        if (answer && answer->status == 200 && answer->body == document) ++answered;
      }
    });
  for (auto& c : clients) c.join();
  EXPECT_EQ(answered.load(), 1000);
}

TEST_F(SlowClients, TheRequestLogEscapesWhatTheClientSent) {
  const std::string logPath = tmp() / "requests.log";
  std::fflush(stdout);
  const int saved = ::dup(1);
  std::FILE* log = std::fopen(logPath.c_str(), "w");
  ASSERT_TRUE(log);
  ::dup2(::fileno(log), 1);
  {
    auto& server = Server(true);
    Socket forger(server.port());
    ASSERT_TRUE(
        forger.Send("GET /images/a%0aFAKE%20LINE%1b[31m HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    EXPECT_NE(forger.Response().find("404"), std::string::npos);
    // The line is printed after the answer goes out; the server's end waits for it.
    servers_.clear();
  }
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  std::fclose(log);
  EXPECT_EQ(app::testing::ReadText(logPath), "GET /images/a\\x0aFAKE LINE\\x1b[31m 404\n");
}

}  // namespace
}  // namespace catalogue_e2e
