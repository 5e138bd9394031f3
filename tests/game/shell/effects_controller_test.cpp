/*
 * Checks the paint bursts that EffectsController makes: where they appear, how long they live,
 * when they are withheld and how they are drawn. Most tests add a controller, ask it for a burst
 * and step the scene at 60 frames a second until the burst should have changed or gone. The
 * drawing test renders into a recorder in place of a real device and reads the order of the bursts
 * back from the colours of the triangles.
 */
#include "game/shell/effects_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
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
    // Copied because destroying a root alters the list. The objects go here, while the binding and
    // the store are still there for them.
    for (auto& root : std::vector(scene.roots())) scene.DestroyImmediate(*root);
  }

  EffectsController& AddEffects() {
    auto& controller = scene.CreateObject("Effects").AddComponent<EffectsController>();
    controller.particleSprite = dot;
    // An unusual layer, so a burst found on layer 3 must have taken it from the controller.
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

// Keeps what each geometry call drew: its texture and the red byte of every triangle, in the order
// its indices draw them.
class RecordingGraphics : public engine::Graphics {
 public:
  struct Call {
    // Kept only to compare identity; the recorder does not own the texture.
    const engine::Texture* texture;
    std::vector<int> triangleReds;
  };
  // The same size as the Screen service that the drawing test sets up.
  engine::Vec2 outputSize() const override { return {360, 640}; }
  void Clear(engine::Color) override {}
  void DrawGeometry(const engine::Texture* t, const engine::Vertex* v, int, const int* i, int ic) override {
    Call call{t, {}};
    // Takes three indices at a time and looks at the first corner's red, which is enough when a
    // burst has one colour. Six indices give two entries, and an incomplete triple at the end is
    // skipped.
    for (int k = 0; k + 2 < ic; k += 3) call.triangleReds.push_back(v[i[k]].r);
    calls.push_back(std::move(call));
  }
  void DrawGeometry(const std::shared_ptr<engine::Texture>& t, const engine::Vertex* v, int vc, const int* i,
                    int ic) override {
    // Passes on to the raw pointer form, so either way of drawing is recorded exactly once.
    DrawGeometry(t.get(), v, vc, i, ic);
  }
  void PushClip(engine::Rect) override {}
  void PopClip() override {}
  void Present() override {}
  std::shared_ptr<engine::Texture> ReadPixels() override { return nullptr; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }
  std::vector<Call> calls;
};

}  // namespace

// However many bursts are under way, they are one geometry call from the dot texture, the later
// ones over the earlier ones as separate draws would be, even after others have gone.
TEST_F(EffectsTest, AllBurstsDrawInOneCallInTheOrderTheyWereMade) {
  auto screen = std::make_unique<engine::Screen>();
  screen->width = 360;
  screen->height = 640;
  scene.AddService(std::move(screen));
  engine::GameObject& camera = scene.CreateObject("Camera");
  // Set back from the plane z = 0, where the bursts appear.
  camera.transform().SetPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>();
  EffectsController& effects = AddEffects();
  std::vector<engine::Ref<engine::GameObject>> bursts;
  for (int i = 0; i < 6; ++i) {
    // The red byte serves as a serial number: the bursts get 10, 20 and so on up to 60. A frame
    // passes after each, so they differ in age, but all six are made within a tenth of a second
    // and none has run out.
    bursts.emplace_back(effects.ShowPaintedEffect({0, 0}, engine::Color::FromBytes(10 * (i + 1), 0, 0)));
    Frames(1);
  }
  // The second and fourth go early: the renderers' registry no longer lists the rest in order.
  scene.Destroy(*bursts[1].get());
  scene.Destroy(*bursts[3].get());
  // Destroy takes effect by the end of a frame, so the two must be gone before rendering.
  Frames(1);

  RecordingGraphics graphics;
  engine::Renderer::Get(scene).Render(scene, graphics);
  ASSERT_EQ(graphics.calls.size(), 1u);
  EXPECT_EQ(graphics.calls[0].texture, dot.texture.get());
  std::vector<int> burstOrder;
  // Runs of equal red are folded into one entry: 10, 10, 30, 30 becomes 10, 30. A burst whose
  // triangles were mixed with another's would show up twice and fail the comparison.
  for (int red : graphics.calls[0].triangleReds)
    if (burstOrder.empty() || burstOrder.back() != red) burstOrder.push_back(red);
  // 20 and 40 are missing because the second and fourth bursts were destroyed.
  EXPECT_EQ(burstOrder, (std::vector<int>{10, 30, 50, 60}));
  EXPECT_EQ(engine::Renderer::Get(scene).lastFrameStats().geometryCalls, 1);
}

TEST_F(EffectsTest, ABurstOfTheTileColourAppearsAtThePaintedTileAndGoesAfterOneSecond) {
  EffectsController& effects = AddEffects();
  const engine::Color red{0.9f, 0.1f, 0.1f, 1};
  engine::GameObject* object = effects.ShowPaintedEffect({1.5f, -0.3f}, red);
  ASSERT_NE(object, nullptr);
  // The object destroys itself later in the test, and the Ref can still be asked after that.
  engine::Ref<engine::GameObject> ref(object);
  EXPECT_EQ(object->transform().position(), (engine::Vec3{1.5f, -0.3f, 0}));
  EXPECT_EQ(object->transform().rotation(), 0);
  EXPECT_EQ(object->layer(), 3);
  auto* burst = object->GetComponent<PaintBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->color, red);
  // The number of dots varies within a range, so only its two ends are checked.
  EXPECT_GE(burst->dots.size(), static_cast<std::size_t>(EffectsController::MIN_PARTICLES));
  EXPECT_LE(burst->dots.size(), static_cast<std::size_t>(EffectsController::MAX_PARTICLES));
  EXPECT_EQ(burst->sortingOrder, effects.sortingOrder);

  Frames(30);  // half a second: the dots have landed and faded
  EXPECT_FLOAT_EQ(burst->Progress(), 1);
  EXPECT_TRUE(ref);
  // Together with the 30 frames above this makes 62, two frames past the full second.
  Frames(32);
  EXPECT_FALSE(ref);
}

// Leaving the board hides the effects' object; bursts under way must not linger as leftovers.
TEST_F(EffectsTest, BurstsHiddenWithTheBoardAreRemovedAtOnce) {
  EffectsController& effects = AddEffects();
  engine::Ref<engine::GameObject> burst(effects.ShowPaintedEffect({0, 0}, engine::Color::White()));
  // Ten frames are a sixth of a second, so a burst that is gone after the next frame cannot have
  // reached its normal end.
  Frames(10);
  effects.gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(burst);
  // Showing the object again must not bring an old burst back as a child.
  effects.gameObject().SetActive(true);
  EXPECT_EQ(effects.gameObject().childCount(), 0);
}

TEST_F(EffectsTest, EffectsStoredOffShowNothingAndAnAbsentSettingMeansOn) {
  EXPECT_TRUE(AddEffects().effectsIsOn);
  // The setting is read when a controller is created, so the first is removed and a new one made
  // after the store has changed.
  scene.DestroyImmediate(*scene.FindByPath("/Effects"));
  prefs->SetInt("EffectsKey", 0);
  EffectsController& off = AddEffects();
  EXPECT_FALSE(off.effectsIsOn);
  EXPECT_EQ(off.ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
  // Switching on works for the controller at hand, without making another.
  off.SetIsEffectsIsOn(true);
  EXPECT_NE(off.ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
}

}  // namespace game::effects_test
