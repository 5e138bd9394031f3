/*
 * Asks the player to rate the game and remembers the answer in the preferences. CanOpen tells the
 * caller whether a count of finished pictures is a moment to ask; OpenWindow then checks the
 * stored answers, counts the showing and slides the panel in. Each button goes through Bind to an
 * action that ends in Hide, except that a failed rating leaves the window open. isOpen_ ties
 * showing and hiding together, so a second Hide does nothing.
 */
#include "game/library/game_rate_window.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/ads/analytics_events.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/window_stack.h"
#include "game/shell/sound.h"
#include "services/review/review_prompt.h"

namespace game {
namespace {

// A missing store reads as 0, which means not rated, not declined and never shown.
int ReadInt(const engine::Component& owner, std::string_view key) {
  engine::Prefs* prefs = SceneStore(owner);
  return prefs ? prefs->GetInt(key, 0) : 0;
}

void StoreFlag(const engine::Component& owner, std::string_view key) {
  if (engine::Prefs* prefs = SceneStore(owner)) {
    prefs->SetInt(key, 1);
    prefs->Save();
  }
}

void PlayClick() {
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace

// The count must match an entry exactly: with 3 and 20 in the list, 3 passes but 4 does not, so a
// missed count is not made up for later.
bool GameRateWindow::CanOpen(int countCompleteLevels) const {
  return std::find(indexCompleteLevels.begin(), indexCompleteLevels.end(), countCompleteLevels) !=
         indexCompleteLevels.end();
}

void GameRateWindow::Bind(const engine::Ref<engine::Button>& button, void (GameRateWindow::*action)()) {
  if (engine::Button* b = button.get())
    b->onClick.AddListener(*this, [this, action] {
      PlayClick();
      (this->*action)();
    });
}

void GameRateWindow::Start() {
  Bind(rateButton, &GameRateWindow::Rate);
  // Later and close store no flag, so the window may open again at another count.
  Bind(laterButton, &GameRateWindow::Hide);
  Bind(closeButton, &GameRateWindow::Hide);
  Bind(dontShowAgainButton, &GameRateWindow::DontShowAgain);
}

void GameRateWindow::OpenWindow() {
  if (ReadInt(*this, keys::IS_RATE) == 1 || ReadInt(*this, keys::DONT_SHOW_AGAIN) == 1) return;
  // Tested before the count is raised, so a scene without the window does not use up a showing.
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    engine::Log::Error("GameRateWindow: no window in the scene");
    return;
  }
  const int shown = ReadInt(*this, keys::COUNT_RATE_SHOW);
  if (engine::Prefs* prefs = SceneStore(*this)) {
    prefs->SetInt(keys::COUNT_RATE_SHOW, shown + 1);
    prefs->Save();
  }
  // `shown` is the count before this showing: at the second one it is 1, and 1 + 1 == 2 makes the
  // button visible. At the first and third it is hidden.
  if (engine::Button* never = dontShowAgainButton.get()) never->gameObject().SetActive(shown + 1 == 2);
  AnalyticsEvents::Report("rate_window_shown");

  isOpen_ = true;
  backdrop->SetActive(true);
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);
  WindowStack::Of(scene()).Push(*this, [this] { Hide(); });
}

void GameRateWindow::Rate() {
  engine::Log::Info("DEBUG - Game rate start");
  std::string error;
  auto* prompt = scene().GetService<services::ReviewPrompt>();
  if (!prompt) {
    error = "there is no review prompt";
  } else if (prompt->RequestReview(&GameRateWindow::PopupClosedMethod, error)) {
    AnalyticsEvents::Report("rate_button_pressed");
    Hide();
    // Stored only once the request was accepted; after a failure the window may be offered again.
    StoreFlag(*this, keys::IS_RATE);
    // Drops any text the request left despite succeeding, so it is not logged as an error below.
    error.clear();
  }
  // The window stays open after a failure: the player can still choose later or close.
  if (!error.empty()) engine::Log::Error("DEBUG - ERROR game rate " + error);
  engine::Log::Info("DEBUG - Game rate finish");
}

void GameRateWindow::DontShowAgain() {
  StoreFlag(*this, keys::DONT_SHOW_AGAIN);
  Hide();
}

void GameRateWindow::PopupClosedMethod(services::ReviewResult result, const std::string& message) {
  engine::Log::Info(std::string("DEBUG - Popup Closed-> Result: ") + services::ReviewResultName(result) +
                    ", Message: " + message + " -> Resume Game");
}

void GameRateWindow::Hide() {
  if (!isOpen_) return;
  // Cleared before the slide out, which is handed this flag.
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  SlidePanelOutToX(*this, substrate.get(), background, PARKED_X, SLIDE_SECONDS, isOpen_);
}

}  // namespace game
