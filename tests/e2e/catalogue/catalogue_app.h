#pragma once

// The real game, headless, against the real catalogue server on 127.0.0.1 at a free port. The
// catalogue folder is the bundled one (assets/catalogue) unless a test writes its own document.
// Network work needs wall time, so these runs step real frames with a short sleep between them.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/app_test_support.h"
#include "catalogue_server.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/task/task.h"
#include "support/headless_game.h"

namespace catalogue_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline const std::string KEY = "test-key-5f1c";

class TaskHost : public engine::Component {};

// Runs `task`, then sets `done`.
inline engine::Task Tracked(engine::Task task, std::shared_ptr<bool> done) {
  co_await std::move(task);
  *done = true;
}

// A catalogue folder in `dir`: the bundled images and `document` (the bundled one when empty).
inline std::string MakeCatalogueFolder(const std::string& dir, const std::string& document = {}) {
  const fs::path bundled = fs::path(HUEVILLE_SOURCE_DIR) / "assets" / "catalogue";
  fs::create_directories(dir);
  fs::copy(bundled / "images", fs::path(dir) / "images",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  if (document.empty()) {
    fs::copy_file(bundled / "catalogue.json", fs::path(dir) / "catalogue.json",
                  fs::copy_options::overwrite_existing);
  } else {
    app::testing::WriteText(dir + "/catalogue.json", document);
  }
  return dir;
}

// The item names of the bundled catalogue, in its order (the newest last).
inline std::vector<std::string> BundledNames() {
  std::ifstream in(fs::path(HUEVILLE_SOURCE_DIR) / "assets" / "catalogue" / "catalogue.json");
  const nlohmann::json document = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& item : document["items"]) names.push_back(item["itemName"].get<std::string>());
  return names;
}

inline long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Every file under `root`, relative to it.
inline std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).string());
  std::sort(files.begin(), files.end());
  return files;
}

class CatalogueScene : public testing::Test {
 protected:
  void TearDown() override {
    game_.reset();
    servers_.clear();
  }

  catalogue::CatalogueServer& StartServer(catalogue::ServerOptions options) {
    if (options.root.empty())
      options.root = MakeCatalogueFolder(tmp_ / ("site" + std::to_string(servers_.size())));
    if (options.secretKey.empty() && !options.publicDocument) options.secretKey = KEY;
    auto server = std::make_unique<catalogue::CatalogueServer>(std::move(options));
    std::string error;
    EXPECT_TRUE(server->Start(error)) << error;
    servers_.push_back(std::move(server));
    return *servers_.back();
  }

  // A new app on the player's data folder, pointed at `url` with `key`.
  void StartGame(const std::string& url, const std::string& key = KEY, int timeoutSeconds = 3) {
    game_.reset();
    std::string error;
    nlohmann::json settings = {
        {"game", {{"jsonUrl", url}, {"jsonBinSecretKey", key}, {"downloadTimeoutSeconds", timeoutSeconds}}}};
    auto parsed = app::Settings::Parse(settings.dump(), error);
    ASSERT_TRUE(parsed) << error;
    auto options = testing_support::HeadlessGame::Options(dataDir(), *parsed);
    // A returning player: the first-run introduction stays out of the way.
    options.returningPlayer = true;
    game_ = std::make_unique<testing_support::HeadlessGame>(std::move(options));
    ASSERT_TRUE(game_->headless().started());
    host_ = &scene().CreateObject("CatalogueTestHost").AddComponent<TaskHost>();
  }

  engine::Scene& scene() { return game_->scene(); }
  // Runs script lines (taps, expectations) on the game; fails the test on a failing line.
  void Script(const std::string& text) { game_->Run(text); }
  engine::Prefs& prefs() { return game_->prefs(); }
  bool quitting() { return game_->app().quitting(); }
  std::string dataDir() const { return (tmp_ / "data").string(); }
  // Where the game keeps its downloads with a data folder of its own.
  fs::path cacheDir() const { return tmp_ / "data" / "cache"; }
  const fs::path& tmp() const { return tmp_.path(); }

  // Real frames until `done` (or a generous bound that only guards a hang); records the longest
  // frame, which a blocked main thread would show.
  void RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = 20s) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      auto start = std::chrono::steady_clock::now();
      game_->app().StepFrame();
      auto took = std::chrono::steady_clock::now() - start;
      longestFrame_ = std::max(longestFrame_, took);
      ++frames_;
      std::this_thread::sleep_for(1ms);
    }
  }
  // Starts `task` on the test's host and runs frames until it ends.
  void Run(engine::Task task) {
    auto done = std::make_shared<bool>(false);
    host_->StartTask(Tracked(std::move(task), done));
    RunUntil([&] { return *done; });
    EXPECT_TRUE(*done) << "the task did not end";
  }

  struct Tmp {
    Tmp() {
      std::string pattern = (fs::temp_directory_path() / "hueville-catalogue-XXXXXX").string();
      path_ = mkdtemp(pattern.data());
    }
    ~Tmp() {
      std::error_code ec;
      fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    fs::path path_;
  };

  Tmp tmp_;
  std::vector<std::unique_ptr<catalogue::CatalogueServer>> servers_;
  std::unique_ptr<testing_support::HeadlessGame> game_;
  TaskHost* host_ = nullptr;
  std::chrono::steady_clock::duration longestFrame_{};
  long frames_ = 0;
};

}  // namespace catalogue_e2e
