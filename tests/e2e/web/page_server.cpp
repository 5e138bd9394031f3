/*
 * Runs an nginx of its own for a test. The constructor fills the placeholders of the shipped
 * server block, wraps it in a small main configuration, spawns nginx and waits until the port
 * accepts connections. The pid file, logs and temp files stay under the work folder. Stop ends the
 * process, and the destructor goes through it too.
 */
#include "page_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/loopback_port.h"

extern char** environ;

namespace web_e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* NGINX = "/usr/sbin/nginx";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The search goes on behind the inserted text, so a replacement that itself contains `what` is not
// replaced again and the loop ends.
void Replace(std::string& text, const std::string& what, const std::string& with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// A bare TCP connect, closed at once: it shows that something listens on the port, without sending
// a request.
bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

}  // namespace

fs::path Site() {
  if (const char* site = std::getenv("HUEVILLE_WEB_SITE")) return site;
  return fs::path(HUEVILLE_SOURCE_DIR) / "build-web/site";
}

PageServer::PageServer(const fs::path& site, const fs::path& work, const fs::path& scripts, bool isolated) {
  fs::create_directories(work / "logs");
  fs::create_directories(work / "tmp");
  fs::create_directories(scripts);
  std::string server = Read(fs::path(HUEVILLE_SOURCE_DIR) / "tools/web/nginx/web.conf");
  port_ = test_support::FreeLoopbackPort();
  Replace(server, "@LISTEN@", "127.0.0.1:" + std::to_string(port_));
  Replace(server, "@ROOT@", site.string());
  Replace(server, "@CATALOGUE@", (fs::path(HUEVILLE_SOURCE_DIR) / "assets/catalogue").string());
  // Whole lines are dropped, so each of these directives has to stand on a line of its own in
  // web.conf.
  if (!isolated) {
    std::string kept;
    std::istringstream lines(server);
    for (std::string line; std::getline(lines, line);)
      if (line.find("Cross-Origin-") == std::string::npos) kept += line + "\n";
    server = kept;
  }
  // The scripts beside the page, inside the shipped server block.
  server.insert(server.rfind('}'), "    location /test/ { alias " + scripts.string() + "/; }\n");
  const std::string w = work.string();
  Write(work / "web.conf", server);
  // Without a daemon or a master process, the spawned pid is the very process that serves, so the
  // signal and the wait in Stop reach it.
  std::string conf = "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + w + "/nginx.pid;\n";
  conf += "error_log " + w + "/logs/error.log;\nevents { worker_connections 64; }\nhttp {\n";
  // nginx sets up these folders at startup, used or not; the paths built into it may not be
  // writable for the user running the tests.
  for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
    conf += std::string("  ") + temp + "_temp_path " + w + "/tmp;\n";
  conf += "  include " + w + "/web.conf;\n}\n";
  Write(work / "nginx.conf", conf);
  std::vector<std::string> args = {NGINX, "-p", w, "-e", w + "/logs/error.log", "-c", w + "/nginx.conf"};
  // The pointers lead into the strings of `args`, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, NGINX, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  errorLog_ = work / "logs/error.log";
  // Up to 500 tries 10 ms apart, about five seconds; a failed spawn (pid_ -1) skips the wait.
  for (int i = 0; i < 500 && pid_ > 0 && !Accepts(port_); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

PageServer::~PageServer() {
  Stop();
}

// Waiting for the exit means the port is closed on return. Resetting pid_ makes a second call,
// such as the destructor's, do nothing.
void PageServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

// Read anew at each call, also after Stop; a log that cannot be opened gives an empty string.
std::string PageServer::errors() const {
  return Read(errorLog_);
}

}  // namespace web_e2e
