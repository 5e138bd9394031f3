// A catalogue built by catalogue-build under a strict umask, served by nginx with the configuration
// shipped in tools/catalogue/nginx and a worker that is not root, to the game.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "catalogue_app.h"
#include "catalogue_folder.h"
#include "game/library/catalogue.h"
#include "support/loopback_port.h"

extern char** environ;

namespace catalogue_e2e {
namespace {

constexpr const char* NGINX = "/usr/sbin/nginx";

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

// The search resumes after the inserted value, so a value that contains its own placeholder is not
// expanded again and the loop ends. The placeholder must not be empty, since an empty string
// matches everywhere.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

// nginx in the foreground on a loopback port, with its master and a worker as a web server runs:
// when started as root, the worker drops to nobody (who reads the catalogue as any visitor's
// server would); otherwise it runs as this user, who is not root either.
class Nginx {
 public:
  // Writes the configuration files, starts nginx and waits for its port. A failed start does not
  // throw; callers have to check running().
  Nginx(const fs::path& prefix, const std::string& root, const std::string& key) {
    port_ = test_support::FreeLoopbackPort();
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
    const std::string user = geteuid() == 0 ? "user nobody nogroup;\n" : "";
    // With the daemon off, the spawned process stays the master, so pid_ is the one to signal, to
    // wait for and to find as the workers' parent. The temp paths lie under the prefix, so an
    // ordinary user needs no write access to nginx's built-in folders.
    app::testing::WriteText(p + "/nginx.conf",
                            user + "daemon off;\nmaster_process on;\nworker_processes 1;\npid " + p +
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
    // -e names the error log for the time before the configuration is read; without it nginx would
    // try its built-in path first.
    std::vector<std::string> args = {NGINX, "-p", p, "-e", p + "/logs/error.log", "-c", p + "/nginx.conf"};
    // argv points into the strings of args, so args must be complete before this and stay
    // unchanged until the spawn returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number and may leave the pid unspecified on failure, hence the
    // reset to -1 that the other methods test for.
    if (posix_spawn(&pid_, NGINX, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // Up to 200 tries 10 ms apart, about two seconds. The master opens the port before it forks
    // its worker, so a connection can succeed while no worker exists yet.
    for (int i = 0; i < 200 && pid_ > 0 && !Accepts(port_); ++i) std::this_thread::sleep_for(10ms);
  }
  ~Nginx() {
    // Without this guard a failed start would call kill with -1, which signals every process this
    // user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // The master ends its worker before it exits, so both are gone after this wait, and no zombie
    // is left.
    waitpid(pid_, &status, 0);
  }
  bool running() const { return pid_ > 0 && Accepts(port_); }
  // The user ids of the master's children (its workers), read from /proc.
  std::vector<uid_t> WorkerUids() const {
    std::vector<uid_t> uids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      // Entries of /proc that are not processes have no status file; parent then stays -1 and
      // matches nothing.
      std::ifstream status(entry.path() / "status");
      std::string line;
      long parent = -1;
      long uid = -1;
      while (std::getline(status, line)) {
        if (line.starts_with("PPid:")) parent = std::stol(line.substr(5));
        // The line lists the real, effective, saved and file system ids; stol skips the tab and
        // stops after the first, the real one.
        if (line.starts_with("Uid:")) uid = std::stol(line.substr(4));
      }
      if (parent == pid_ && uid >= 0) uids.push_back(static_cast<uid_t>(uid));
    }
    return uids;
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Mode bits of a path, without the file type.
unsigned Mode(const fs::path& path) {
  // A path that cannot be read gives 0, which fails the comparisons with 0755 and 0644 below.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
}

TEST_F(CatalogueScene, ACatalogueBuiltUnderAStrictUmaskIsServedByANonRootNginx) {
  if (access(NGINX, X_OK) != 0)
    GTEST_SKIP() << "nginx is not installed (scripts/install-deps installs nginx-light)";
  // The site is published from a folder other users may pass through, as a web root is.
  fs::permissions(tmp(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path pictures = tmp() / "pictures";
  fs::create_directories(pictures);
  for (const char* name : {"cactus", "fox"})
    fs::copy_file(fs::path(HUEVILLE_SOURCE_DIR) / "assets/catalogue/images" / (std::string(name) + ".png"),
                  pictures / (std::string(name) + ".png"));
  catalogue::BuildOptions build;
  build.pictures = pictures.string();
  build.out = (tmp() / "www/site").string();
  catalogue::BuildResult built;
  std::string error;
  // Under 077 a file asked for as 0666 comes out as 0600 and a folder asked for as 0777 as 0700,
  // so the modes expected below have to be set explicitly by the build. The mask belongs to the
  // whole process and is restored before the first assertion can leave the test.
  const mode_t umaskBefore = ::umask(077);
  const bool ok = catalogue::BuildCatalogueFolder(build, built, error);
  ::umask(umaskBefore);
  ASSERT_TRUE(ok) << error;
  ASSERT_EQ(built.names, (std::vector<std::string>{"cactus", "fox"}));
  for (const fs::path& folder : {tmp() / "www", tmp() / "www/site", tmp() / "www/site/images"})
    EXPECT_EQ(Mode(folder), 0755u) << folder;
  for (const char* file : {"catalogue.json", "images/fox.png", "images/fox_gray.png"})
    EXPECT_EQ(Mode(tmp() / "www/site" / file), 0644u) << file;

  Nginx nginx(tmp() / "nginx", (tmp() / "www/site").string(), KEY);
  ASSERT_TRUE(nginx.running()) << app::testing::ReadText((tmp() / "nginx/logs/error.log").string());
  StartGame(nginx.Url("/catalogue.json"), "wrong");
  bool called = false;
  Run(game::Catalogue::Fetch(nginx.Url("/catalogue.json"), "wrong", [&](auto) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(prefs().HasKey("library_items"));

  StartGame(nginx.Url("/catalogue.json"));
  std::vector<game::LItem> records;
  Run(game::Catalogue::Fetch(nginx.Url("/catalogue.json"), KEY, [&](auto r) { records = std::move(r); }));
  ASSERT_EQ(records.size(), 2u) << app::testing::ReadText((tmp() / "nginx/logs/error.log").string());
  // The folder was built before the port was chosen, so this full address cannot come from the
  // build.
  EXPECT_EQ(records[0].grayImageUrl, nginx.Url("/images/cactus_gray.png"));
  int pairs = 0;
  Run(game::Catalogue::LoadPictures(records[1], "colorImage_x.png", "grayImage_x.png",
                                    [&](auto, auto) { ++pairs; }));
  EXPECT_EQ(pairs, 1) << app::testing::ReadText((tmp() / "nginx/logs/error.log").string());
  EXPECT_TRUE(fs::exists(cacheDir() / "grayImage_x.png"));
  // Answers came, so the master's worker is up: it is not root.
  const std::vector<uid_t> workers = nginx.WorkerUids();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(workers.empty()) << "no worker process";
  for (uid_t uid : workers) EXPECT_NE(uid, 0u) << "an nginx worker runs as root";
}

}  // namespace
}  // namespace catalogue_e2e
