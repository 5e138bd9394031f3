#pragma once

// Helpers shared by the app's test areas: a headless app run in-process, and
// the built program run as a child process.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/script/script_runner.h"
#include "engine/store/prefs.h"
#include "support/temp_folder.h"

extern char** environ;

namespace app::testing {

// A temporary folder, removed afterwards (the one helper of tests/support).
using TempDir = test_support::TempFolder;

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Marks a data folder as that of a player who has started the game before (the first run's
// loading picture and introduction are behind them) and finished the tutorial; returns it.
inline std::string ReturningPlayer(const std::string& dataDir) {
  std::filesystem::create_directories(dataDir);
  auto prefs = engine::Prefs::Open(dataDir + "/prefs.db");
  prefs->SetInt("firstStart", 1);
  prefs->SetInt("InitAd", 1);
  prefs->SetInt("TutorialEnd", 1);
  prefs->Save();
  return dataDir;
}

// A headless app on a fresh data folder, the way the program runs one.
class HeadlessApp {
 public:
  // `language`: as --lang (empty: the stored choice, else English).
  explicit HeadlessApp(const std::string& dataDir, Settings settings = {}, int width = 0, int height = 0,
                       std::string language = {})
      : HeadlessApp(Config(dataDir, std::move(settings), width, height, std::move(language))) {}
  // On a configuration of the caller's (other assets, job workers, the phone's paths).
  explicit HeadlessApp(AppConfig config) {
    config.headless = true;
    // A hang ends the run with exit code 3 rather than waiting for the test's time-out.
    config.watchdogFail = true;
    app_ = std::make_unique<App>(std::move(config));
    std::string error;
    started_ = app_->Start(error);
    startError_ = error;
  }

  bool started() const { return started_; }
  const std::string& startError() const { return startError_; }
  App& app() { return *app_; }
  ScriptRunner& runner() {
    if (!runner_) runner_ = std::make_unique<ScriptRunner>(*app_);
    return *runner_;
  }
  int Run(const std::string& script, const std::string& baseDir = {}) {
    return runner().Run(script, baseDir);
  }
  const std::string& lastError() { return runner().lastError(); }

  // The configuration the first constructor starts with: the shipped assets.
  static AppConfig Config(const std::string& dataDir, Settings settings = {}, int width = 0, int height = 0,
                          std::string language = {}) {
    AppConfig config;
    config.language = std::move(language);
    config.dataDir = dataDir;
    config.assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
    config.screenWidth = width;
    config.screenHeight = height;
    config.settings = std::move(settings);
    return config;
  }

 private:
  std::unique_ptr<App> app_;
  std::unique_ptr<ScriptRunner> runner_;
  bool started_ = false;
  std::string startError_;
};

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The built `hueville` as a child process, its output captured in files.
class HuevilleProcess {
 public:
  // Extra environment entries ("NAME=value") replace those of this process.
  // `binary` empty: the build's own.
  HuevilleProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                  std::string binary = {}) {
    if (binary.empty()) binary = std::string(HUEVILLE_BINARY_DIR) + "/hueville";
    std::vector<std::string> argvStore{binary};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool replaced = false;
      for (const auto& extra : extraEnv)
        if (entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1)) replaced = true;
      if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (capture_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, (capture_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  HuevilleProcess(const HuevilleProcess&) = delete;
  HuevilleProcess& operator=(const HuevilleProcess&) = delete;
  ~HuevilleProcess() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }

  void Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
  }
  ProcessResult Wait() {
    ProcessResult result;
    if (pid_ > 0 && !waited_) {
      int status = 0;
      waitpid(pid_, &status, 0);
      waited_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.exitCode = exitCode_;
    result.out = ReadText(capture_ / "out");
    result.err = ReadText(capture_ / "err");
    return result;
  }

 private:
  TempDir capture_;
  pid_t pid_ = -1;
  bool waited_ = false;
  int exitCode_ = -1;
};

inline ProcessResult RunHueville(const std::vector<std::string>& args,
                                 const std::vector<std::string>& extraEnv = {},
                                 const std::string& binary = {}) {
  HuevilleProcess process(args, extraEnv, binary);
  return process.Wait();
}

inline int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace app::testing
