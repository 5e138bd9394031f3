#pragma once

// The real game, headless, as end-to-end fixtures drive it: its scene and store, script lines run
// as a step of the test, frames, restarts on the same data folder, and what the run wrote
// (analytics, log).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/store/sqlite_prefs.h"
#include "support/analytics_reader.h"
#include "support/temp_folder.h"

namespace testing_support {

// How a HeadlessGame starts; every restart starts the same way.
struct GameOptions {
  // Empty: a temporary folder of the game's own, removed afterwards.
  std::string dataDir;
  app::Settings settings;
  // The software renderer draws every frame a script steps: keep it small unless pixels matter.
  int width = 360;
  int height = 640;
  // As --lang (empty: the stored choice, else English).
  std::string language;
  // The data folder is that of a player who has started before (app::testing::ReturningPlayer).
  bool returningPlayer = false;
  // Empty: the shipped assets.
  std::string assetDir;
  // Where scripts' relative files (screenshots, dumps) go; empty: the working directory.
  std::string scriptDir;
  // Worker threads of the job queue; 0 runs jobs between frames.
  int jobWorkers = 2;
  // The phone's paths, as --platform mobile.
  bool mobile = false;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(GameOptions options)
      : own_(options.dataDir.empty() ? std::make_unique<test_support::TempFolder>() : nullptr),
        options_(std::move(options)) {
    if (own_) options_.dataDir = own_->path();
    if (options_.returningPlayer) app::testing::ReturningPlayer(options_.dataDir);
    Start();
  }
  // On `dataDir`, or on a temporary folder of its own when that is empty; a 360 x 640 screen unless
  // given.
  explicit HeadlessGame(const std::string& dataDir = {}, app::Settings settings = {}, int width = 360,
                        int height = 640)
      : HeadlessGame(Options(dataDir, std::move(settings), width, height)) {}

  static GameOptions Options(std::string dataDir, app::Settings settings = {}, int width = 360,
                             int height = 640) {
    GameOptions options;
    options.dataDir = std::move(dataDir);
    options.settings = std::move(settings);
    options.width = width;
    options.height = height;
    return options;
  }

  // Settings from JSON text; one that does not parse fails the test and gives the defaults.
  static app::Settings ParseSettings(const std::string& json) {
    std::string error;
    auto settings = app::Settings::Parse(json, error);
    EXPECT_TRUE(settings) << error;
    return settings ? *settings : app::Settings{};
  }

  app::testing::HeadlessApp& headless() { return *app_; }
  app::App& app() { return app_->app(); }
  bool running() const { return app_ != nullptr; }
  engine::Scene& scene() { return app_->app().scene(); }
  engine::Prefs& prefs() { return app_->app().prefs(); }
  const std::string& dataDir() const { return options_.dataDir; }

  // Runs script lines; the failing line's reason is the test's message. The first call also steps
  // the first frame, in which the scene starts.
  void Run(const std::string& script) { ASSERT_EQ(RunStatus(script), 0) << app_->lastError(); }
  // The script's exit status, for scripts meant to fail (the reason is lastError()).
  int RunStatus(const std::string& script) { return app_->Run(script, options_.scriptDir); }
  const std::string& lastError() { return app_->lastError(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->app().StepFrame();
  }

  // Quits the running app (saving the store) and starts a new one on the same data folder, as a
  // player's next start. After Kill(), only starts.
  void Restart() {
    if (app_) app_->app().Quit();
    app_.reset();
    Start();
  }
  // Writes values into the store and restarts, as if they had been stored in an earlier session.
  void Seed(const std::function<void(engine::Prefs&)>& write) {
    write(prefs());
    prefs().Save();
    Restart();
  }
  // Ends the app as a kill would: nothing is saved on the way out.
  void Kill() { app_.reset(); }
  // Kill(), then the store as it is on disk.
  std::unique_ptr<engine::SqlitePrefs> KillAndReadStore() {
    Kill();
    return engine::SqlitePrefs::Open(dataDir() + "/prefs.db");
  }

  // The names the given analytics service ("main" or "revenue") received, in order.
  std::vector<std::string> Events(const std::string& service) {
    return AnalyticsEvents(scene(), dataDir(), service);
  }
  int Count(const std::string& service, const std::string& name) {
    return CountAnalyticsEvent(scene(), dataDir(), service, name);
  }
  // How many lines of log.txt contain `text`.
  int LogLines(const std::string& text) {
    std::istringstream lines(app::testing::ReadText(dataDir() + "/log.txt"));
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.find(text) != std::string::npos;
    return n;
  }

 private:
  void Start() {
    app::AppConfig config = app::testing::HeadlessApp::Config(
        options_.dataDir, options_.settings, options_.width, options_.height, options_.language);
    if (!options_.assetDir.empty()) config.assetDir = options_.assetDir;
    config.jobWorkers = options_.jobWorkers;
    config.mobile = options_.mobile;
    app_ = std::make_unique<app::testing::HeadlessApp>(std::move(config));
    EXPECT_TRUE(app_->started()) << app_->startError();
  }

  std::unique_ptr<test_support::TempFolder> own_;
  GameOptions options_;
  std::unique_ptr<app::testing::HeadlessApp> app_;
};

}  // namespace testing_support
