/*
 * Shows the seven-day calendar and passes a claim on to DailyController. SetData fills the day
 * views and stores the current day, then Show puts the marker on that day, slides the panel in and
 * registers with the window stack. Claiming, the close button and the stack's callback all end in
 * Hide, and isOpen_ keeps a closed window from paying or closing twice.
 */
#include "game/economy/daily_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/daily_controller.h"
#include "game/economy/daily_view.h"
#include "game/shell/sound.h"

namespace game {
namespace {

void PlayClick() {
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace

void DailyWindow::Start() {
  RememberRestPosition();
  if (engine::Button* claim = claimButton.get()) claim->onClick.AddListener(*this, [this] { ClickClaim(); });
  if (engine::Button* close = closeButton.get())
    close->onClick.AddListener(*this, [this] {
      PlayClick();
      Hide();
    });
}

// Only an open window pays: a second tap while the panel slides out must not claim the next day.
void DailyWindow::ClickClaim() {
  if (!isOpen_) return;
  PlayClick();
  if (DailyController* controller = DailyController::Instance()) controller->ClickClaimButton();
  Hide();
}

void DailyWindow::SetData(const std::vector<DataDaily>& dataDailies, int day) {
  numberDay = day;
  // Titles count from 1 but the current day from 0: day 2 highlights the third view, titled DAY3.
  for (std::size_t i = 0; i < dataDailies.size() && i < views.size(); ++i)
    if (DailyView* view = views[i].get())
      view->SetData(static_cast<int>(i) + 1, dataDailies[i].DataRewardDailies, static_cast<int>(i) == day);
}

void DailyWindow::Show() {
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    engine::Log::Error("DailyWindow: no window in the scene");
    return;
  }
  isOpen_ = true;
  engine::GameObject* marker = currentDailyImage.get();
  engine::GameObject* bigMarker = currentDailyBigImage.get();
  // Both markers are hidden first, so one left from an earlier opening does not stay on.
  if (marker) marker->SetActive(false);
  if (bigMarker) bigMarker->SetActive(false);
  constexpr int LAST_SMALL_DAY = 5;
  engine::GameObject* shown = numberDay <= LAST_SMALL_DAY ? marker : bigMarker;
  DailyView* view = numberDay >= 0 && numberDay < static_cast<int>(views.size())
                        ? views[static_cast<std::size_t>(numberDay)].get()
                        : nullptr;
  if (shown && view) {
    // The local position is copied, so the marker and the day view must share the same parent
    // space to line up.
    shown->transform().SetLocalPosition(view->transform().localPosition());
    shown->SetActive(true);
  }
  SlideIn(scene(), shownPosition);
  WindowStack::Of(scene()).Push(*this, [this] { Hide(); });
}

void DailyWindow::Hide() {
  if (!isOpen_) return;
  // Cleared before the slide starts, because the condition passed to SlideOut reads it; Show sets
  // it again when the window reopens.
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  SlideOut(*this, [this] { return !isOpen_; });
}

}  // namespace game
