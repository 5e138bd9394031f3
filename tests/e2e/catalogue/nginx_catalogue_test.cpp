// The same catalogue served by nginx with the configuration shipped in tools/catalogue/nginx.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "catalogue_app.h"
#include "game/library/catalogue.h"

extern char** environ;

namespace catalogue_e2e {
namespace {

constexpr const char* NGINX = "/usr/sbin/nginx";

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

// nginx in the foreground, as one process (so it runs the same as root or not), on a loopback port.
class Nginx {
 public:
  Nginx(const fs::path& prefix, const std::string& root, const std::string& key) {
    port_ = FreePort();
    fs::create_directories(prefix / "logs");
    std::ifstream in(fs::path(HUEVILLE_SOURCE_DIR) / "tools/catalogue/nginx/catalogue.conf");
    std::stringstream shipped;
    shipped << in.rdbuf();
    std::string server = shipped.str();
    ReplaceAll(server, "@LISTEN@", "127.0.0.1:" + std::to_string(port_));
    ReplaceAll(server, "@ROOT@", root);
    ReplaceAll(server, "@KEYFILE@", (prefix / "key.conf").string());
    app::testing::WriteText((prefix / "key.conf").string(), "\"" + key + "\" 1;\n");
    app::testing::WriteText((prefix / "catalogue.conf").string(), server);
    const std::string p = prefix.string();
    app::testing::WriteText(p + "/nginx.conf", "daemon off;\nmaster_process off;\nworker_processes 1;\npid " +
                                                   p +
                                                   "/nginx.pid;\n"
                                                   "error_log " +
                                                   p +
                                                   "/logs/error.log;\nevents { worker_connections 64; }\n"
                                                   "http {\n  client_body_temp_path " +
                                                   p + "/tmp;\n  proxy_temp_path " + p +
                                                   "/tmp;\n"
                                                   "  fastcgi_temp_path " +
                                                   p + "/tmp;\n  uwsgi_temp_path " + p +
                                                   "/tmp;\n"
                                                   "  scgi_temp_path " +
                                                   p + "/tmp;\n  include " + p + "/catalogue.conf;\n}\n");
    std::vector<std::string> args = {NGINX, "-p", p, "-e", p + "/logs/error.log", "-c", p + "/nginx.conf"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, NGINX, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    for (int i = 0; i < 200 && pid_ > 0 && !Accepts(port_); ++i) std::this_thread::sleep_for(10ms);
  }
  ~Nginx() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool running() const { return pid_ > 0 && Accepts(port_); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

TEST_F(CatalogueScene, TheShippedNginxConfigurationServesTheCatalogue) {
  if (access(NGINX, X_OK) != 0)
    GTEST_SKIP() << "nginx is not installed (scripts/install-deps installs nginx-light)";
  const std::string root = MakeCatalogueFolder(tmp() / "site");
  Nginx nginx(tmp() / "nginx", root, KEY);
  ASSERT_TRUE(nginx.running()) << app::testing::ReadText((tmp() / "nginx/logs/error.log").string());

  StartGame(nginx.Url("/catalogue.json"), "wrong");
  bool called = false;
  Run(game::Catalogue::Fetch(nginx.Url("/catalogue.json"), "wrong", [&](auto) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(prefs().HasKey("library_items"));

  StartGame(nginx.Url("/catalogue.json"));
  std::vector<game::LItem> records;
  Run(game::Catalogue::Fetch(nginx.Url("/catalogue.json"), KEY, [&](auto r) { records = std::move(r); }));
  ASSERT_EQ(records.size(), BundledNames().size());
  EXPECT_EQ(records[0].grayImageUrl, nginx.Url("/images/fox_gray.png"));
  int pairs = 0;
  Run(game::Catalogue::LoadPictures(records[0], "colorImage_x.png", "grayImage_x.png",
                                    [&](auto, auto) { ++pairs; }));
  EXPECT_EQ(pairs, 1);
  EXPECT_TRUE(fs::exists(fs::path(dataDir()) / "grayImage_x.png"));
}

}  // namespace
}  // namespace catalogue_e2e
