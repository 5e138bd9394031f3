#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace catalogue {

// Ways to misbehave, for trying a client against hostile servers.
enum class Fault {
  None,
  Stall,         // answers nothing for `stallSeconds`
  Huge,          // a body of `hugeBytes` zero bytes without Content-Length, made as it is sent
  RedirectFile,  // 302 to file:///etc/passwd
  RedirectHost,  // 302 to `redirectTo` + the asked path (another host)
  GiantPng,      // a small PNG whose header claims 16000 x 16000 pixels
  Random,        // 64 KiB of random bytes
  Drip,          // a valid answer sent one byte every 200 ms
};
enum class FaultScope { All, Document, Images };

// Parses "stall", "huge", "redirect-file", "redirect-host", "giant-png", "random", "drip";
// false for anything else.
bool ParseFault(const std::string& text, Fault& out);

struct ServerOptions {
  // Holds catalogue.json and images/*.png, as catalogue-build writes them.
  std::string root{};
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free port
  // The document is answered only to a GET that carries this as its "secret-key" header.
  std::string secretKey{};
  // A public catalogue: the document goes to any GET, and no key is asked for or checked.
  bool publicDocument = false;
  Fault fault = Fault::None;
  FaultScope faultScope = FaultScope::All;
  std::string redirectTo{};
  double stallSeconds = 60;
  long long hugeBytes = 1LL << 30;
  bool verbose = false;
};

// The catalogue server: GET /catalogue.json with the right "secret-key" header (any GET when
// public) gives the document (401 for anything else on that path), GET /images/NAME.png gives an
// image, all else 404. It serves on its own threads from Start until Stop (or destruction).
class CatalogueServer {
 public:
  static constexpr const char* DOCUMENT_PATH = "/catalogue.json";

  explicit CatalogueServer(ServerOptions options);
  CatalogueServer(const CatalogueServer&) = delete;
  CatalogueServer& operator=(const CatalogueServer&) = delete;
  ~CatalogueServer();

  // Binds and starts serving; false with the reason when it cannot.
  bool Start(std::string& error);
  void Stop();

  int port() const { return port_; }
  std::string Url(const std::string& path = DOCUMENT_PATH) const;
  long long requestCount() const { return requests_; }
  long long bytesSent() const { return bytesSent_; }

 private:
  void Routes();
  // Waits up to `seconds`, less when the server stops; false when it stopped.
  bool Sleep(double seconds);

  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<long long> requests_{0};
  std::atomic<long long> bytesSent_{0};
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace catalogue
