/*
 * Serves one catalogue folder over HTTP and can spoil its answers on purpose to try out a client.
 * Start checks the options and the folder, sets the routes, binds, and hands the listening loop to
 * a thread. A request passes the pre-routing gate first, then a shared handler that reads the file
 * from disk and sends it plainly or through the chosen fault. Stop and the waiting faults share a
 * flag, a mutex and a condition variable, so that a stalled answer does not hold up the shutdown.
 */
#include "catalogue_server.h"

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "http_server.h"

namespace catalogue {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 4u << 20;

// `out` is filled even when the file is over the limit and the result is false, so callers check
// the result first.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return out.size() <= MAX_FILE_BYTES;
}

// Compares in time that does not depend on where the texts differ.
bool SameSecret(const std::string& given, const std::string& expected) {
  // A length mismatch sets a bit that the loop cannot clear, so "ab" fails against "abab" although
  // both compared bytes match. An empty `expected` is read at index 0, its terminator, and refused
  // at the end.
  unsigned char diff = given.size() == expected.size() ? 0 : 1;
  for (std::size_t i = 0; i < given.size(); ++i)
    diff |= static_cast<unsigned char>(given[i] ^ expected[i % (expected.empty() ? 1 : expected.size())]);
  return diff == 0 && !expected.empty();
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Big-endian, as PNG stores its integers: 16000 (0x3E80) becomes 00 00 3E 80.
void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// `type` must have four characters. The length counts the data alone, while the checksum covers
// type and data.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, Crc32(body));
}

// A well-formed PNG start whose header claims 16000 x 16000 RGBA pixels (about 1 GB decoded).
std::string GiantPng() {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Put32(ihdr, 16000);
  Put32(ihdr, 16000);
  // Depth 8, colour type 6 (RGBA), then three zeros; the explicit length keeps the zeros, which
  // would otherwise end the literal.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  // These zeros are not a zlib stream; the size claim in the header is what counts. The whole file
  // takes 8 + 25 + 2060 + 12 = 2105 bytes.
  Chunk(png, "IDAT", std::string(2048, '\0'));
  Chunk(png, "IEND", "");
  return png;
}

std::string RandomBytes(std::size_t n) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

bool IsDocument(const httplib::Request& request) {
  return request.path == CatalogueServer::DOCUMENT_PATH;
}

}  // namespace

// Matches the exact lower-case text; on false `out` keeps its old value.
bool ParseFault(const std::string& text, Fault& out) {
  static const std::pair<const char*, Fault> NAMES[] = {{"stall", Fault::Stall},
                                                        {"huge", Fault::Huge},
                                                        {"redirect-file", Fault::RedirectFile},
                                                        {"redirect-host", Fault::RedirectHost},
                                                        {"giant-png", Fault::GiantPng},
                                                        {"random", Fault::Random},
                                                        {"drip", Fault::Drip}};
  for (const auto& [name, fault] : NAMES) {
    if (text == name) {
      out = fault;
      return true;
    }
  }
  return false;
}

CatalogueServer::CatalogueServer(ServerOptions options)
    : options_(std::move(options)), server_(std::make_unique<HttpServer>()) {}

CatalogueServer::~CatalogueServer() {
  Stop();
}

bool CatalogueServer::Sleep(double seconds) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value, so the negation gives true after a full wait and false
  // once stopping. If the flag is already set, it returns false without waiting.
  return !wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_.load(); });
}

void CatalogueServer::Routes() {
  // The document's gate comes before any route, so every method and every fault answers 401
  // without the key.
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    ++requests_;
    if (IsDocument(request) && (request.method != "GET" ||
                                (!options_.publicDocument &&
                                 !SameSecret(request.get_header_value("secret-key"), options_.secretKey)))) {
      response.status = 401;
      response.set_content("unauthorized\n", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  auto serve = [this](const httplib::Request& request, httplib::Response& response, const std::string& file,
                      const char* type) {
    const bool document = IsDocument(request);
    // With a scope of Document or Images, the inner comparison must agree with the kind of
    // request: for Images it is false, which equals `document` only when an image is asked for.
    const bool faulty =
        options_.fault != Fault::None &&
        (options_.faultScope == FaultScope::All || (options_.faultScope == FaultScope::Document) == document);
    std::string body;
    // Read anew for each request, so a rebuilt folder is served without a restart. This comes
    // before the faults: a missing or oversized file gives 404 whatever fault is set.
    if (!ReadFile(options_.root + "/" + file, body)) {
      response.status = 404;
      response.set_content("not found\n", "text/plain");
      return;
    }
    response.set_header("Cache-Control", document ? "no-store" : "max-age=86400");
    if (!faulty) {
      bytesSent_ += static_cast<long long>(body.size());
      response.set_content(body, type);
      return;
    }
    switch (options_.fault) {
      case Fault::None:
        break;
      case Fault::Stall:
        // Holds its worker for the whole wait; a stopping server cuts it short and the body is
        // still handed over.
        Sleep(options_.stallSeconds);
        response.set_content(body, type);
        break;
      case Fault::Huge:
        response.set_chunked_content_provider(type, [this](std::size_t offset, httplib::DataSink& sink) {
          static const std::string ZEROS(64 * 1024, '\0');
          // Checked before each 64 KiB block, so the total rounds up to whole blocks: a
          // `hugeBytes` of 100000 sends two, 131072 bytes.
          if (stopping_ || static_cast<long long>(offset) >= options_.hugeBytes) {
            sink.done();
            return true;
          }
          bytesSent_ += static_cast<long long>(ZEROS.size());
          return sink.write(ZEROS.data(), ZEROS.size());
        });
        break;
      case Fault::RedirectFile:
        response.set_redirect("file:///etc/passwd");
        break;
      case Fault::RedirectHost:
        // The asked path starts with a slash, so `redirectTo` should end without one.
        response.set_redirect(options_.redirectTo + request.path);
        break;
      case Fault::GiantPng:
        response.set_content(GiantPng(), "image/png");
        break;
      case Fault::Random:
        response.set_content(RandomBytes(64 * 1024), type);
        break;
      case Fault::Drip:
        // The provider runs after this handler has returned, hence the body captured by value. At
        // 0.2 s a byte, 600 bytes take two minutes.
        response.set_chunked_content_provider(type,
                                              [this, body](std::size_t offset, httplib::DataSink& sink) {
                                                if (offset >= body.size() || !Sleep(0.2)) {
                                                  sink.done();
                                                  return true;
                                                }
                                                ++bytesSent_;
                                                return sink.write(body.data() + offset, 1);
                                              });
        break;
    }
  };

  server_->Get(DOCUMENT_PATH, [serve](const httplib::Request& request, httplib::Response& response) {
    serve(request, response, "catalogue.json", "application/json");
  });
  // Plain names only, so no path can leave the images folder.
  server_->Get(R"(/images/([A-Za-z0-9_-][A-Za-z0-9._-]*\.png))",
               [serve](const httplib::Request& request, httplib::Response& response) {
                 serve(request, response, "images/" + request.matches[1].str(), "image/png");
               });
  if (options_.verbose) {
    // The method and the decoded path are the client's: escaped, so that neither can forge a line
    // or reach the terminal as a control sequence.
    server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
      std::printf("%s %s %d\n", engine::EscapeControlCharacters(request.method).c_str(),
                  engine::EscapeControlCharacters(request.path).c_str(), response.status);
      std::fflush(stdout);
    });
  }
}

bool CatalogueServer::Start(std::string& error) {
  if (options_.publicDocument && !options_.secretKey.empty()) {
    error = "a public catalogue checks no key, but one was given";
    return false;
  }
  if (!options_.publicDocument && options_.secretKey.empty()) {
    error = "no access key: the document would be open to anyone (--public serves it so on purpose)";
    return false;
  }
  std::string probe;
  // The content is dropped; reading it here makes a wrong folder fail at the start rather than as
  // a 404 later.
  if (!ReadFile(options_.root + "/catalogue.json", probe)) {
    error = "no readable catalogue.json (of at most 4 MiB) in " + options_.root;
    return false;
  }
  Routes();
  // Headers and body go out as separate writes; without this, Nagle's delay meets the client's
  // delayed acknowledgement on every kept-alive request.
  server_->set_tcp_nodelay(true);
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else if (server_->bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
  }
  // Port 0 takes whatever port the system gives; a failed bind leaves a value of zero or less in
  // either branch.
  if (port_ <= 0) {
    error = "cannot listen on " + options_.host + (options_.port ? ":" + std::to_string(options_.port) : "");
    port_ = 0;
    return false;
  }
  // Needs the bound socket, so it follows the bind. The cast holds because the constructor always
  // creates an HttpServer.
  static_cast<HttpServer&>(*server_).WidenBacklog();
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

void CatalogueServer::Stop() {
  {
    // Setting the flag under the mutex keeps it from slipping between a sleeper's check and its
    // wait, where the wake-up would be lost.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (server_) server_->stop();
  // The listening loop ends after its workers do, so sleepers are woken first. The check lets the
  // destructor call Stop again.
  if (thread_.joinable()) thread_.join();
}

std::string CatalogueServer::Url(const std::string& path) const {
  return "http://" + options_.host + ":" + std::to_string(port_) + path;
}

}  // namespace catalogue
