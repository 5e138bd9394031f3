/*
 * Follows a banner that shows queued messages one at a time, each for its own time plus a hide,
 * and fits its background to the text. The fixture builds the banner with the background as child
 * 0 and the text as child 1, an order its helpers and tests rely on. Messages enter through static
 * calls on Toast, and EnterScreen tells it which screen the player is on. Time passes only through
 * Frame, 1/60 s a call, so a check straight after a call shows what happened without any frame.
 */
#include "game/dialogs/toast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/scene_lookup.h"

namespace game::dialogs_test {
namespace {

constexpr double STEP = 1.0 / 60;

struct ToastTest : testing::Test {
  ToastTest() {
    scene.time().SetFixedStep(STEP);
    engine::TweenManager::Of(scene);
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    banner = &scene.CreateObject("Toast", &canvas);
    banner->AddComponent<engine::RectTransform>();
    banner->AddComponent<WindowAnimator>();
    engine::GameObject& background = scene.CreateObject("Background", banner);
    auto& backgroundRect = background.AddComponent<engine::RectTransform>();
    background.AddComponent<engine::Image>();
    engine::GameObject& textObject = scene.CreateObject("Text", banner);
    auto& textRect = textObject.AddComponent<engine::RectTransform>();
    textRect.SetSizeDelta({1000, 80});
    text = &textObject.AddComponent<engine::Text>();
    text->font =
        engine::Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 48);
    text->fontSize = 40;
    // Without wrapping, the 1000-wide rect never breaks a message, so preferredWidth measures it
    // unbroken.
    text->wrap = false;
    // The references below are set only after the component has been added, so they are not
    // available to it while it is being added.
    auto& toast = banner->AddComponent<Toast>();
    toast.backgroundTransform = engine::Ref<engine::RectTransform>(backgroundRect);
    toast.messageTransform = engine::Ref<engine::RectTransform>(textRect);
  }

  void Frame() {
    scene.Step(STEP);
    scene.EndFrame();
  }
  // What the banner shows this frame: the message, or "" while its children are hidden.
  std::string Shown() const { return banner->GetChild(1)->activeSelf() ? text->text : ""; }

  engine::Scene scene;
  engine::GameObject* banner = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(ToastTest, QueuedMessagesShowOneAfterAnotherEachForItsTimeThenTheHide) {
  EXPECT_EQ(Shown(), "") << "the banner starts hidden";
  Toast::Show(engine::Message::Verbatim("first"), 1.5f);
  Toast::Show(engine::Message::Verbatim("second"), 0.5f);
  Toast::Show(engine::Message::Verbatim("third"), 2.0f);

  // Runs of frames: what was shown and for how many frames, the gaps ("") included.
  std::vector<std::pair<std::string, int>> runs;
  // 600 frames are 10 s. The messages need 2.5 + 1.5 + 3 = 7 s, which leaves time for an empty run
  // at the end.
  for (int i = 0; i < 60 * 10; ++i) {
    std::string now = Shown();
    if (runs.empty() || runs.back().first != now) runs.emplace_back(now, 0);
    ++runs.back().second;
    Frame();
  }
  // Each message stays up for its time plus the 1 s hide; the next one follows at once.
  ASSERT_GE(runs.size(), 4u);
  EXPECT_EQ(runs[0].first, "first");
  EXPECT_NEAR(runs[0].second, (1.5 + 1.0) * 60, 2);
  EXPECT_EQ(runs[1].first, "second");
  EXPECT_NEAR(runs[1].second, (0.5 + 1.0) * 60, 2);
  EXPECT_EQ(runs[2].first, "third");
  EXPECT_NEAR(runs[2].second, (2.0 + 1.0) * 60, 2);
  EXPECT_EQ(runs[3].first, "");
  // Exactly four runs prove there are no gaps: a single empty frame between two messages would add
  // a run.
  EXPECT_EQ(runs.size(), 4u);
  EXPECT_FALSE(test_support::InstanceOf<Toast>().isShowing);
}

// A message of the board's goes with the board: queued, it is dropped when the player goes home;
// showing, it goes at once (the next one keeps its full time); asked for at home, it never shows.
// Other messages go on in their order.
TEST_F(ToastTest, AMessageOfTheBoardGoesWithTheBoard) {
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) Frame();
  };
  Toast::EnterScreen(Toast::BOARD_SCREEN);
  Toast::Show(engine::Message::Verbatim("any screen"), 1);
  Toast::ShowOn(Toast::BOARD_SCREEN, engine::Message::Verbatim("saved"), 1);
  frames(10);
  EXPECT_EQ(Shown(), "any screen");
  Toast::EnterScreen(Toast::HOME_SCREEN);
  frames(2);
  EXPECT_EQ(Shown(), "any screen") << "it names nothing of the board";
  // With the 12 frames before, this makes 132, past the 120 that "any screen" takes with its hide.
  // Had "saved" stayed queued, it would be up now.
  frames(2 * 60);
  EXPECT_EQ(Shown(), "") << "the board's message left the queue with the board";
  EXPECT_TRUE(test_support::InstanceOf<Toast>().queue.empty());

  Toast::EnterScreen(Toast::BOARD_SCREEN);
  Toast::ShowOn(Toast::BOARD_SCREEN, engine::Message::Verbatim("saved"), 5);
  frames(10);
  EXPECT_EQ(Shown(), "saved");
  Toast::EnterScreen(Toast::HOME_SCREEN);
  // Checked with no frame in between: leaving the board cuts the message within the EnterScreen
  // call, and the following Show starts just as directly.
  EXPECT_EQ(Shown(), "");
  Toast::Show(engine::Message::Verbatim("next"), 6);
  EXPECT_EQ(Shown(), "next");
  // "saved" had run 10 of its 300 frames, so a leftover timer would fire 290 frames into "next".
  // 330 frames go past that point but stay below the 360 "next" is due.
  frames(static_cast<int>(5.5 * 60));
  EXPECT_EQ(Shown(), "next") << "the cut showing's own hide (due at 5 s) does not end the next one";
  // Runs out the last half second and the hide, so the banner is free before the next request.
  frames(static_cast<int>((0.5 + Toast::HIDE_SECONDS) * 60) + 2);

  Toast::ShowOn(Toast::BOARD_SCREEN, engine::Message::Verbatim("saved"), 1);
  frames(4 * 60);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(test_support::InstanceOf<Toast>().queue.empty());
}

TEST_F(ToastTest, TheBackgroundFitsTheText) {
  auto* background = banner->GetChild(0)->GetComponent<engine::RectTransform>();
  Toast::Show(Toast::AD_NOT_AVAILABLE, 1.5f);
  EXPECT_NEAR(background->sizeDelta().x, text->preferredWidth() + Toast::PADDING_WIDTH, 0.5)
      << "sized at once";
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(background->sizeDelta().x, text->preferredWidth() + Toast::PADDING_WIDTH, 0.5);
  // The height is only bounded, since it depends on the font's line metrics: at size 40 the text
  // has to add between 20 and 80 to the padding.
  EXPECT_GT(background->sizeDelta().y, Toast::PADDING_HEIGHT + 20);
  EXPECT_LT(background->sizeDelta().y, Toast::PADDING_HEIGHT + 80);
}

}  // namespace
}  // namespace game::dialogs_test
