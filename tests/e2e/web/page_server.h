#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace web_e2e {

// The browser build's folder: HUEVILLE_WEB_SITE, else build-web/site of the source tree.
std::filesystem::path Site();

// nginx serving the site and the bundled catalogue with the shipped configuration
// (tools/web/nginx/web.conf) on a free loopback port, plus a folder of scripts under /test/.
// Without `isolated` it sends none of the configuration's cross-origin isolation headers, as a
// static host that knows nothing of them.
class PageServer {
 public:
  PageServer(const std::filesystem::path& site, const std::filesystem::path& work,
             const std::filesystem::path& scripts, bool isolated = true);
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;
  ~PageServer();
  // Stops serving (the network gone, for the page).
  void Stop();

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path errorLog_;
};

}  // namespace web_e2e
