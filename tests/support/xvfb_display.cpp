/*
 * Runs a private Xvfb server for tests and ties the process to an object's lifetime. Start finds
 * the binary on PATH, spawns it, then reads the display number the server chose from a pipe. The
 * destructor ends the process and reaps it. Ownership is carried by the pid, so a move hands it
 * over and leaves -1 behind.
 */
#include "support/xvfb_display.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

// An empty entry gives the bare name, so it means the current directory. For "/a:/b" start runs 0,
// 3, 6 and the loop stops once it passes size 5.
std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        // RTLD_NOLOAD reaches libraries that are already mapped, so nothing new is loaded here;
        // RTLD_NODELETE is merely added to them.
        if (name.find("_dri.so") != std::string::npos)
          ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        // Zero lets the walk go on to the next library.
        return 0;
      },
      nullptr);
}

bool XvfbInstalled() {
  return FindOnPath("Xvfb").has_value();
}

std::optional<XvfbDisplay> XvfbDisplay::Start(int width, int height, std::string& error) {
  auto binary = FindOnPath("Xvfb");
  if (!binary) {
    error = "Xvfb is not installed";
    return std::nullopt;
  }
  // -displayfd: Xvfb takes the first free display number and writes it to the pipe once it listens.
  int fds[2];
  if (::pipe(fds) != 0) {
    error = "pipe failed";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child keeps just the write end, whose number it gets as an argument.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args{*binary, "-displayfd", fd,    "-screen", "0",
                                screen,  "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers lead into args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, binary->c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    error = "cannot start Xvfb";
    return std::nullopt;
  }
  // From here the object owns the process, so the failing return below also stops it.
  XvfbDisplay display(pid, "");
  std::string number;
  // The parent's write end is closed by now, so a server that dies early gives end of file instead
  // of a full wait.
  pollfd p{fds[0], POLLIN, 0};
  // Ten seconds is far more than Xvfb takes on a loaded machine.
  while (::poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) {
    error = "Xvfb did not report its display";
    return std::nullopt;
  }
  display.name_ = ":" + number;
  return display;
}

XvfbDisplay::XvfbDisplay(XvfbDisplay&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), name_(std::move(other.name_)) {}

XvfbDisplay::~XvfbDisplay() {
  // A moved-from object holds -1, which kill would take as every process it may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace testing_support
