#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/platform.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/help_controller.h"
#include "game/economy/reward_window.h"
#include "support/scene_lookup.h"

namespace game::economy_test {

// A scene with a store on disk, the three booster buttons (image, count label inside) and their
// controllers on one always-active object, as the board screen holds them, plus a reward window
// that records each opening. Nothing starts until the first Frame().
struct BoosterFixture : testing::Test {
  BoosterFixture() {
    folder = std::filesystem::path(testing::TempDir()) /
             ("boosters_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    scene.time().SetFixedStep(1.0 / 60);
    prefs = &scene.AddService<engine::Prefs>(engine::Prefs::Open(StorePath()));
    binding = std::make_unique<Platform::Binding>(Platform::Bind(scene));

    canvas = &scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    normal = Art(1);
    selected = Art(2);
  }

  ~BoosterFixture() override {
    // The scene's objects go before the binding they read the store through.
    for (auto& root : std::vector(scene.roots())) scene.DestroyImmediate(*root);
  }

  std::string StorePath() const { return (folder / "prefs.db").string(); }

  // A distinct one-pixel sprite, told apart by its texture's width.
  static engine::Sprite Art(int width) {
    engine::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture>(width, 1);
    sprite.rect = {0, 0, static_cast<float>(width), 1};
    return sprite;
  }

  engine::Button& BoosterButton(const std::string& name) {
    engine::GameObject& o = scene.CreateObject(name, &canvas->gameObject());
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    engine::GameObject& label = scene.CreateObject("Count", &o);
    label.AddComponent<engine::RectTransform>();
    label.AddComponent<engine::Text>();
    return button;
  }

  // Builds the buttons and controllers the way the board screen does.
  void Build() {
    bucketButton = &BoosterButton("BucketButton");
    bombButton = &BoosterButton("BombButton");
    helpButton = &BoosterButton("HelpButton");
    // Built inactive and switched on afterwards, so the buttons arrive before the controllers awake.
    engine::GameObject& holder = scene.CreateObject("Boosters");
    holder.SetActive(false);
    bucket = &holder.AddComponent<BucketController>();
    bomb = &holder.AddComponent<BombController>();
    help = &holder.AddComponent<HelpController>();
    bucket->SetButton(bucketButton, nullptr, normal, selected);
    bomb->SetButton(bombButton, nullptr, normal, selected);
    help->SetButton(helpButton);
    holder.SetActive(true);
    auto& window = scene.CreateObject("RewardWindow").AddComponent<RewardWindow>();
    window.onOpenWindow = [this](TypeBooster type) { opened.push_back(type); };
  }

  void Frame() {
    scene.Step(1.0 / 60);
    scene.EndFrame();
  }

  static engine::Text& Label(engine::Button* button) {
    return test_support::ComponentInChildrenOf<engine::Text>(button->gameObject());
  }
  static const engine::Texture* Shown(engine::Button* button) {
    return test_support::ComponentOf<engine::Image>(button->gameObject()).sprite.texture.get();
  }

  std::filesystem::path folder;
  engine::Scene scene;
  engine::Prefs* prefs = nullptr;
  std::unique_ptr<Platform::Binding> binding;
  engine::Canvas* canvas = nullptr;
  engine::Sprite normal, selected;
  engine::Button *bucketButton = nullptr, *bombButton = nullptr, *helpButton = nullptr;
  BucketController* bucket = nullptr;
  BombController* bomb = nullptr;
  HelpController* help = nullptr;
  std::vector<TypeBooster> opened;
};

}  // namespace game::economy_test
