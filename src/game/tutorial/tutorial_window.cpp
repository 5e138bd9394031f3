/*
 * Leafs through the tutorial's pages and reports its end to the controller. counterTutor holds the
 * current page, counted from 0; the Next button and swipes change it and then call ChangeTutorial,
 * which redraws the text, markers and picture and rebinds the button. Whoever changes counterTutor
 * must make that call, or the button still acts for the old page.
 */
#include "game/tutorial/tutorial_window.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dialogs/window_stack.h"
#include "game/tutorial/label_tutorial.h"
#include "game/tutorial/tutor_image.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void TutorialWindow::Start() {
  RememberRestPosition();
  if (auto* close = closeButton.get()) close->onClick.AddListener(*this, [this] { CloseEarly(); });
  for (auto& label : labels)
    if (auto* l = label.get()) l->Init();
  counterTutor = 0;
  ChangeTutorial();
}

// Hiding alone would leave the tutorial open in the store; CloseTutorial records it as complete.
void TutorialWindow::CloseEarly() {
  HideWindow();
  if (auto* controller = TutorialController::Instance()) controller->CloseTutorial();
}

bool TutorialWindow::IsOpen() const {
  const engine::GameObject* backdrop = background.get();
  return backdrop && backdrop->activeInHierarchy();
}

void TutorialWindow::ChangeTutorial() {
  const int p = counterTutor;
  if (auto* text = tutorText.get(); text && p >= 0 && p < static_cast<int>(tutorInfo.size()))
    text->message = tutorInfo[static_cast<std::size_t>(p)];
  for (int i = 0; i < pageCount(); ++i) {
    LabelTutorial* label = labels[static_cast<std::size_t>(i)].get();
    if (!label) continue;
    if (i == p) {
      label->EnableColor();
    } else {
      label->DisableColor();
    }
  }
  // Pages count from 0 but triggers from 1: p = 0 plays "Tutor_1".
  if (auto* image = tutorImage.get()) image->SetTrigger(std::string(NAME_ANIM) + std::to_string(p + 1));

  const bool last = p == 3;
  if (auto* text = nextButtonText.get())
    text->message = last ? engine::MsgC("button", "Close") : engine::MsgC("button", "Next");
  auto* next = nextButton.get();
  if (!next) return;
  // Without this, listeners from earlier pages would pile up and a single click would run them
  // all.
  next->onClick.RemoveAllListeners();
  if (last) {
    next->onClick.AddListener(*this, [this] {
      if (auto* controller = TutorialController::Instance()) controller->EndTutorial();
      HideWindow();
    });
  } else {
    next->onClick.AddListener(*this, [this, p] {
      if (p + 1 < pageCount()) {
        counterTutor = p + 1;
        ChangeTutorial();
      }
    });
  }
}

engine::Vec3 TutorialWindow::PointerWorld(engine::Vec2 screen) const {
  if (auto* camera = mainCamera.get()) return engine::Vec3(camera->ScreenToWorld(screen));
  // Without a camera, pixel (250, 100) becomes (2.5, -1): y is negated as well as scaled.
  return {screen.x / 100.0f, -screen.y / 100.0f, 0};
}

void TutorialWindow::Update() {
  auto* backdrop = background.get();
  if (!backdrop || !backdrop->activeInHierarchy()) return;
  auto* input = scene().GetService<engine::Input>();
  if (!input) return;
  if (input->pointerPressedThisFrame()) startSwipePos = PointerWorld(input->pointerPosition());
  if (!input->pointerReleasedThisFrame()) return;
  engine::Vec3 d = PointerWorld(input->pointerPosition()) - startSwipePos;
  // The length takes in both axes, but the sign of x alone picks the direction. Without a camera,
  // a drag of 50 pixels to the right gives d.x = 0.5, above the default 0.2, and goes back one
  // page; on page 0 it changes nothing.
  if (std::sqrt(d.x * d.x + d.y * d.y) <= minSwipeDistance) return;
  const int p = counterTutor;
  if (d.x > 0) {
    if (p - 1 >= 0) {
      counterTutor = p - 1;
      ChangeTutorial();
    }
  } else if (p + 1 < pageCount()) {
    counterTutor = p + 1;
    ChangeTutorial();
  }
}

void TutorialWindow::ShowWindow() {
  if (onShow) {
    onShow();
    // Drawn after onShow, which may have replaced the page texts or pictures.
    ChangeTutorial();
  }
  SlideInOverBackdrop(scene());
  // The back key closes it early, as its close button does.
  WindowStack::Of(scene()).Push(*this, [this] { CloseEarly(); });
}

void TutorialWindow::HideWindow() {
  WindowStack::Of(scene()).Remove(*this);
  // With the listeners gone, a click while the window slides out cannot turn a page or report the
  // end a second time.
  if (auto* close = closeButton.get()) close->onClick.RemoveAllListeners();
  if (auto* next = nextButton.get()) next->onClick.RemoveAllListeners();
  SlideOut(*this);
}

}  // namespace game
