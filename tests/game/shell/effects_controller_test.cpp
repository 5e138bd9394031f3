#include "game/shell/effects_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/shell/paint_burst.h"

namespace game::effects_test {
namespace {

struct EffectsTest : testing::Test {
  EffectsTest() {
    scene.time().SetFixedStep(1.0 / 60);
    prefs = &scene.AddService<engine::Prefs>(engine::Prefs::Open(""));
    binding = std::make_unique<Platform::Binding>(Platform::Bind(scene));
    dot.texture = std::make_shared<engine::Texture>(8, 8);
    dot.rect = {0, 0, 8, 8};
  }
  ~EffectsTest() override {
    for (auto& root : std::vector(scene.roots())) scene.DestroyImmediate(*root);
  }

  EffectsController& AddEffects() {
    auto& controller = scene.CreateObject("Effects").AddComponent<EffectsController>();
    controller.particleSprite = dot;
    controller.layer = 3;
    return controller;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Step(1.0 / 60);
      scene.EndFrame();
    }
  }

  engine::Scene scene;
  engine::Prefs* prefs = nullptr;
  std::unique_ptr<Platform::Binding> binding;
  engine::Sprite dot;
};

}  // namespace

TEST_F(EffectsTest, ABurstOfTheTileColourAppearsAtThePaintedTileAndGoesAfterOneSecond) {
  EffectsController& effects = AddEffects();
  const engine::Color red{0.9f, 0.1f, 0.1f, 1};
  engine::GameObject* object = effects.ShowPaintedEffect({1.5f, -0.3f}, red);
  ASSERT_NE(object, nullptr);
  engine::Ref<engine::GameObject> ref(object);
  EXPECT_EQ(object->transform().position(), (engine::Vec3{1.5f, -0.3f, 0}));
  EXPECT_EQ(object->transform().rotation(), 0);
  EXPECT_EQ(object->layer(), 3);
  auto* burst = object->GetComponent<PaintBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->color, red);
  EXPECT_GE(burst->dots.size(), static_cast<std::size_t>(EffectsController::MIN_PARTICLES));
  EXPECT_LE(burst->dots.size(), static_cast<std::size_t>(EffectsController::MAX_PARTICLES));
  EXPECT_EQ(burst->sortingOrder, effects.sortingOrder);

  Frames(30);  // half a second: the dots have landed and faded
  EXPECT_FLOAT_EQ(burst->Progress(), 1);
  EXPECT_TRUE(ref);
  Frames(32);
  EXPECT_FALSE(ref);
}

// Leaving the board hides the effects' object; bursts under way must not linger as leftovers.
TEST_F(EffectsTest, BurstsHiddenWithTheBoardAreRemovedAtOnce) {
  EffectsController& effects = AddEffects();
  engine::Ref<engine::GameObject> burst(effects.ShowPaintedEffect({0, 0}, engine::Color::White()));
  Frames(10);
  effects.gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(burst);
  effects.gameObject().SetActive(true);
  EXPECT_EQ(effects.gameObject().childCount(), 0);
}

TEST_F(EffectsTest, EffectsStoredOffShowNothingAndAnAbsentSettingMeansOn) {
  EXPECT_TRUE(AddEffects().effectsIsOn);
  scene.DestroyImmediate(*scene.FindByPath("/Effects"));
  prefs->SetInt("EffectsKey", 0);
  EffectsController& off = AddEffects();
  EXPECT_FALSE(off.effectsIsOn);
  EXPECT_EQ(off.ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
  off.SetIsEffectsIsOn(true);
  EXPECT_NE(off.ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
}

}  // namespace game::effects_test
