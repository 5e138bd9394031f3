/*
 * Shows dialogs through a controller in a small scene and checks which one is on top, which stay
 * in its stack and when a closed one is destroyed. The fixture fills the controller's table with
 * factories that build a dialog only when called, and logs the opened and closed events. Calls
 * change the controller's state at once, while clips and destruction need stepped frames, so tests
 * check some things right after a call and others after Frames. Most let the show clip end before
 * the next call, because a dialog closed during that clip skips its hide clip.
 */
#include "game/dialogs/dialog_controller.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/dialog_overlay.h"
#include "game/dialogs/yes_no_dialog.h"

namespace game::dialogs_test {
namespace {

constexpr double STEP = 1.0 / 60;

struct DialogControllerTest : testing::Test {
  DialogControllerTest() {
    scene.time().SetFixedStep(STEP);
    input = &engine::Input::Install(scene);
    engine::TweenManager::Of(scene);
    engine::GameObject& root = scene.CreateObject("Dialogs");
    root.AddComponent<engine::Canvas>();
    controller = &root.AddComponent<DialogController>();
    // The table is indexed by the numeric value of DialogType. Slots not assigned below stay
    // empty, and the last test needs Shop to have no template.
    controller->baseDialogs.resize(8);
    controller->baseDialogs[static_cast<int>(DialogType::Pause)] = Template<Dialog>("Pause");
    controller->baseDialogs[static_cast<int>(DialogType::Settings)] = Template<Dialog>("Settings");
    controller->baseDialogs[static_cast<int>(DialogType::Ok)] = Template<Dialog>("Ok");
    controller->baseDialogs[static_cast<int>(DialogType::YesNo)] = Template<YesNoDialog>("YesNo");
    controller->onDialogsOpened.AddListener([this] { events.push_back("opened"); });
    controller->onDialogsClosed.AddListener([this] { events.push_back("closed"); });
  }

  // A dialog as the scene builds one: an inactive object with its animator and a hide clip.
  template <class D>
  DialogTemplate Template(std::string name) {
    // The name is copied into the lambda because the factory runs after Template has returned. The
    // fixture is held by pointer, so the factory must not be called once the fixture is gone.
    return [this, name](engine::GameObject& parent) -> Dialog* {
      engine::GameObject& o = scene.CreateObject(name, &parent);
      o.AddComponent<engine::RectTransform>().SetSizeDelta({400, 300});
      auto& animator = o.AddComponent<WindowAnimator>();
      // 0.25 s is 15 frames at this step: three frames in, the dialog is not yet idle, while the
      // 30 frames of Settle outlast the clip.
      animator.showClip.length = 0.25f;
      auto& dialog = o.AddComponent<D>();
      dialog.hidingAnimation = AnimationClip{"Hide", HIDE_SECONDS};
      dialog.enableAd = false;
      engine::GameObject& title = scene.CreateObject("Title", &o);
      title.AddComponent<engine::RectTransform>();
      dialog.title = engine::Ref<engine::Text>(title.AddComponent<engine::Text>());
      o.SetActive(false);
      return &dialog;
    };
  }

  // n frames are n / 60 seconds, so Frames(60) outlasts the 30 frames of the hide clip with room
  // to spare.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Step(STEP);
      scene.EndFrame();
    }
  }
  // Lets the show animation end, so the dialog is idle again.
  void Settle() { Frames(30); }
  // Null when no dialog is shown. The raw pointer dangles once the dialog is destroyed, so tests
  // that step frames after a close hold an engine::Ref, which then turns false.
  Dialog* Current() const { return controller->current.get(); }

  static constexpr float HIDE_SECONDS = 0.5f;
  engine::Scene scene;
  engine::Input* input = nullptr;
  DialogController* controller = nullptr;
  std::vector<std::string> events;
};

TEST_F(DialogControllerTest, ADialogShownWhileAnotherIsShowingIsDroppedByDefault) {
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> pause(Current());
  ASSERT_TRUE(pause);
  Settle();
  controller->ShowDialog(DialogType::Settings);
  Frames(1);
  EXPECT_EQ(Current(), pause.get());
  EXPECT_TRUE(pause->isShowing);
  EXPECT_TRUE(pause->gameObject().activeInHierarchy());
  EXPECT_EQ(controller->dialogs.size(), 1u);
  // The template names its object Settings under this root, so null means the refused request left
  // no object behind.
  EXPECT_EQ(scene.FindByPath("/Dialogs/Settings"), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
}

TEST_F(DialogControllerTest, StackedDialogComesBackWhenTheOneAboveCloses) {
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> a(Current());
  Settle();
  controller->ShowDialog(DialogType::Settings, DialogShow::STACK);
  engine::Ref<Dialog> b(Current());
  Settle();
  // STACK switches the lower dialog off but keeps it in the list, which is why the size is 2 while
  // only one is visible.
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(a->isShowing);
  EXPECT_EQ(controller->dialogs.size(), 2u);

  b->Close();
  // The lower dialog is back within the Close call itself; no frame has passed, and the closed one
  // still has its hide clip to play.
  EXPECT_EQ(Current(), a.get());
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_TRUE(a->isShowing);
  // Coming back counts as an opening: Pause, Settings, then Pause again. No "closed" appears in
  // between, since the stack was never empty.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "opened", "opened"}));
  Frames(static_cast<int>(HIDE_SECONDS * 60) + 2);
  EXPECT_FALSE(b) << "the closed dialog is destroyed after its hide clip";

  Settle();
  a->Close();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(controller->dialogs.empty());
  EXPECT_EQ(events.back(), "closed");
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogControllerTest, ReplaceClosesTheShownDialogAndOverCurrentLeavesItShown) {
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> a(Current());
  Settle();
  controller->ShowDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
  engine::Ref<Dialog> b(Current());
  EXPECT_NE(a.get(), b.get());
  // The replaced dialog leaves the stack and stops counting as shown at once, but its object lives
  // on until the hide clip has ended.
  EXPECT_FALSE(a->isShowing);
  EXPECT_EQ(controller->dialogs.size(), 1u);
  EXPECT_TRUE(controller->IsDialogShowing(DialogType::Settings));
  Frames(60);
  EXPECT_FALSE(a);

  controller->ShowDialog(DialogType::Ok, DialogShow::OVER_CURRENT);
  engine::Ref<Dialog> c(Current());
  EXPECT_TRUE(b->isShowing);
  EXPECT_TRUE(b->gameObject().activeInHierarchy());
  Settle();
  controller->CloseDialog(DialogType::Settings);  // not on top: nothing
  EXPECT_TRUE(c->isShowing);
  controller->CloseCurrentDialog();
  EXPECT_EQ(Current(), b.get());
  EXPECT_TRUE(b->isShowing);
}

TEST_F(DialogControllerTest, ADialogUnderTheTopOneThatClosesLeavesTheStack) {
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> a(Current());
  Settle();
  controller->ShowDialog(DialogType::Settings, DialogShow::OVER_CURRENT);
  engine::Ref<Dialog> b(Current());
  Settle();
  // This closes the lower dialog directly, not through the controller, which must take it out from
  // under the top one and leave the top one current.
  a->Close();
  EXPECT_EQ(Current(), b.get());
  EXPECT_EQ(controller->dialogs.size(), 1u);
  // Long enough for the lower dialog's object to be destroyed, so a stale entry for it would be
  // found by the next Close.
  Frames(60);
  b->Close();
  EXPECT_EQ(Current(), nullptr) << "the destroyed dialog is never shown again";
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(DialogControllerTest, BackKeyClosesOnlyTheTopDialogAndOnlyWhenItAllowsEscape) {
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> a(Current());
  Settle();
  controller->ShowDialog(DialogType::Settings, DialogShow::OVER_CURRENT);
  engine::Ref<Dialog> b(Current());
  Settle();

  // A top dialog that refuses the key also blocks it: the one below allows nothing to happen to it
  // either.
  b->enableEscape = false;
  input->InjectKey(SDLK_ESCAPE);
  Frames(2);
  EXPECT_TRUE(a->isShowing);
  EXPECT_TRUE(b->isShowing);

  b->enableEscape = true;
  input->InjectKey(SDLK_ESCAPE);
  Frames(2);
  // The closed dialog can still be read here, because only two frames of its 30-frame hide clip
  // have passed.
  EXPECT_FALSE(b->isShowing);
  EXPECT_TRUE(a->isShowing);
  EXPECT_EQ(Current(), a.get());
}

TEST_F(DialogControllerTest, ClosingDuringTheShowAnimationDestroysAtOnce) {
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> a(Current());
  int completeClosed = 0;
  a->onDialogCompleteClosed.AddListener([&] { ++completeClosed; });
  Frames(3);
  ASSERT_FALSE(a->IsIdle());
  a->Close();
  // The completion event fires inside Close when the show clip is cut short, and the object is
  // gone one frame later.
  EXPECT_EQ(completeClosed, 1);
  Frames(1);
  EXPECT_FALSE(a);

  // From Idle the hide clip plays first.
  controller->ShowDialog(DialogType::Pause);
  engine::Ref<Dialog> b(Current());
  Settle();
  ASSERT_TRUE(b->IsIdle());
  b->Close();
  EXPECT_EQ(b->anim->currentStateName(), WindowAnimator::HIDE);
  // Brackets the end of the clip: after 28 frames the dialog must still exist, and after 4 more,
  // 32 in all, it must be gone.
  Frames(static_cast<int>(HIDE_SECONDS * 60) - 2);
  EXPECT_TRUE(b);
  Frames(4);
  EXPECT_FALSE(b);
}

TEST_F(DialogControllerTest, YesNoDialogCarriesItsTextsAndAnswers) {
  std::vector<std::string> answers;
  controller->ShowYesNoDialog(
      engine::Message::Verbatim("Leave?"), engine::Message::Verbatim("Your picture is saved."),
      [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); },
      DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  auto* dialog = dynamic_cast<YesNoDialog*>(Current());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title->shownText(), "Leave?");
  EXPECT_EQ(dialog->dialogType, DialogType::YesNo);
  Settle();
  dialog->OnYesClick();
  // The answer is recorded and the dialog closed within the click, with no frame in between; the
  // "no" callback stays silent.
  EXPECT_EQ(answers, (std::vector<std::string>{"yes"}));
  EXPECT_FALSE(dialog->isShowing);
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogControllerTest, OverlayDimsWhileAnyDialogIsShown) {
  engine::GameObject& dim = scene.CreateObject("Overlay", &controller->gameObject());
  dim.AddComponent<engine::RectTransform>().SetStretch();
  auto& image = dim.AddComponent<engine::Image>();
  image.SetEnabled(false);
  dim.AddComponent<DialogOverlay>();
  Frames(1);

  controller->ShowDialog(DialogType::Pause);
  // No frame has run since ShowDialog, so the overlay has to react during the call, not at its
  // next update.
  EXPECT_TRUE(image.enabled());
  Settle();
  controller->ShowDialog(DialogType::Settings, DialogShow::STACK);
  Settle();
  controller->CloseCurrentDialog();
  // Closing the top dialog brings Pause back, so the dimming must not go off with it.
  EXPECT_TRUE(image.enabled());
  Settle();
  controller->CloseCurrentDialog();
  EXPECT_FALSE(image.enabled());
}

TEST_F(DialogControllerTest, MissingTemplateShowsNothing) {
  controller->ShowDialog(DialogType::Shop);
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace game::dialogs_test
