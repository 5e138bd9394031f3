// The finished picture: its window, the count, the level check, replay, restart and sharing.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "game/ads/ad_manager.h"
#include "game/ads/analytics_events.h"
#include "game/ads/c_utils_ads.h"
#include "game/board/board.h"
#include "game/board/journal/progress_journal.h"
#include "game/board/main_camera.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/core/game_state.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/dialogs/toast.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/gold_controller.h"
#include "game/economy/help_controller.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"
#include "game/map/level.h"
#include "game/map/map_controller.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"

namespace game {
namespace {

constexpr float INTERSTITIAL_DELAY = 0.3f;
constexpr float SLIDE_SECONDS = 0.3f;
constexpr int RESTART_GOLD = 100;
constexpr float SHARE_MESSAGE_SECONDS = 7;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void GameController::OnComplete(float delay, bool doubleOpen) {
  if (auto* progress = ProgressImageSlider::TryInstance()) progress->DisableSlider();
  AdManager* ads = AdManager::TryInstance();
  SetActive(buttonWinLevel, !doubleOpen);
  SetActive(buttonWinRewardLevel, !doubleOpen && ads && ads->CanShowReward());
  SetActive(restartLevelButton, doubleOpen);
  SetActive(backFromCompleteLevelButton, doubleOpen);
  if (auto* help = HelpController::TryInstance()) help->HideHelpButton();
  if (auto* bucket = BucketController::TryInstance()) bucket->HideBucketButton();
  if (auto* bomb = BombController::TryInstance()) bomb->HideBombButton();

  // The window shows (and the count grows) even when the level check below ends early.
  Timer::Schedule(this, delay, [this, doubleOpen] { ShowCompleteDisplay(doubleOpen); });

  LevelSpritesData* set = currentLevelSpriteData();
  const int n = set ? set->count : 0;
  if (map_link::LevelIsComplete()) {
    isLevelComplete = false;
  } else {
    isLevelComplete = true;
    const std::string level = map_link::CurrentLevelName();
    for (int i = 1; i <= n && isLevelComplete; ++i)
      isLevelComplete =
          ItemStatus::Read(PictureName::Library(level, std::to_string(i))) == ItemStatus::COMPLETE;
    // Every picture of the level is done: the level completes on the way home instead.
    if (isLevelComplete) return;
  }
  const int finished = GetCountCompleteLevels();
  if (finished + countFinishItemsBeforeOpenNextLevel >= n)
    if (MapController* map = map_link::Map()) map->OpenNextLevel();
  const bool firstOfFirstLevel = finished <= 1 && set && set->LevelKey == LevelKey::JapanHome;
  if (!firstOfFirstLevel) Timer::Schedule(this, INTERSTITIAL_DELAY, [] { CUtils::ShowInterstitialAd(); });
}

void GameController::ShowCompleteDisplay(bool doubleOpen) {
  if (!doubleOpen) {
    engine::Prefs* prefs = SceneStore(*this);
    const int count = (prefs ? prefs->GetInt(keys::COUNT_FINISH_IMAGE, 0) : 0) + 1;
    if (prefs) {
      prefs->SetInt(keys::COUNT_FINISH_IMAGE, count);
      prefs->Save();
    }
    AnalyticsEvents::ReportMainFirst("image_finished_" + std::to_string(count));
  }
  SetActive(dialogOverlay, true);
  if (engine::GameObject* dialog = completeDialog.get()) {
    // Back in place after an earlier slide out.
    if (dialogRestPosition_) dialog->transform().SetLocalPosition(*dialogRestPosition_);
    dialogRestPosition_ = dialog->transform().localPosition();
    dialog->SetActive(true);
  }
  // After a first finish the back key closes the window as its close button does; over a finished
  // picture opened again it goes home, as the window's own way back does.
  if (!doubleOpen) WindowStack::Of(scene()).Push(*this, [this] { CloseCompleteDialog(); });
  Board* b = board ? board.get() : Board::TryInstance();
  if (b && b->links().mainCam) {
    // The window's top edge in screen pixels: the canvas covers the whole screen.
    const engine::Screen* screen = scene().GetService<engine::Screen>();
    const float windowTop = screen && completeWindowTop > 0
                                ? static_cast<float>(screen->height) *
                                      (1 - completeWindowTop / engine::Canvas::SizeFor(screen->size()).y)
                                : -1;
    b->links().mainCam->WinZoom(windowTop);
  }
  SetActive(buttonBack, false);
  SetActive(SalutWin, true);
  SetActive(nextPictureButton, NextPictureNumber() != 0);
}

int GameController::NextPictureNumber() const {
  const int count = GetCountLevels();
  const std::string level = map_link::CurrentLevelName();
  int current = 0;
  for (int n = 1; n <= count && current == 0; ++n)
    if (GameState::libraryItemName == PictureName::Library(level, std::to_string(n))) current = n;
  for (int step = 1; step <= count; ++step) {
    const int n = (current + step - 1) % count + 1;
    if (n != current &&
        ItemStatus::Read(PictureName::Library(level, std::to_string(n))) != ItemStatus::COMPLETE)
      return n;
  }
  return 0;
}

void GameController::ClickNextPicture() {
  const int next = NextPictureNumber();
  if (next == 0) return;
  OnMainBackClick(true);
  // Opened as from the library, which a player who has not pressed Play yet would build first.
  if (allItems.empty() && startGameActions) startGameActions();
  const std::string name = std::to_string(next);
  for (const engine::Ref<LibraryItem>& ref : allItems)
    if (LibraryItem* item = ref.get(); item && item->itemName == name) {
      item->OnClick();
      return;
    }
  engine::Log::Warning("GameController: the library has no picture " + name + " to go on with");
}

void GameController::CloseCompleteDialog() {
  WindowStack::Of(scene()).Remove(*this);
  SetActive(dialogOverlay, false);
  // The window hid the board's back button; without it a touch screen would have no way home.
  SetActive(buttonBack, true);
  engine::GameObject* dialog = completeDialog.get();
  engine::GameObject* out = completeOutTr.get();
  if (dialog && out)
    engine::TweenManager::Of(scene()).Move(*dialog, out->transform().position(), SLIDE_SECONDS);
  Timer::Schedule(this, SLIDE_SECONDS, [this] { SetActive(completeDialog, false); });
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

void GameController::ReplayGame() {
  CloseCompleteDialog();
  Timer::Schedule(this, SLIDE_SECONDS, [this] {
    Board* b = board ? board.get() : Board::TryInstance();
    if (!b) return;
    b->DeleteProgress();
    b->ResetVariables();
    // Shown afresh, so the new board is laid out and centred as at any opening.
    if (showBoardScreen && hideBoardScreen) {
      hideBoardScreen();
      if (!showBoardScreen()) {
        OnMainBackClick(false);
        return;
      }
    } else {
      b->Activate();
    }
    SetActive(buttonBack, true);
    ChangeGameMusic();
  });
}

void GameController::ClickRestartLevelButton() {
  if (GoldController* gold = GoldController::TryInstance()) gold->AddGold(RESTART_GOLD);
  // The old painting's journal and order go before the status, so none can be applied to the new one.
  ProgressJournal::Forget(dataFolder, GameState::libraryItemName);
  if (engine::Prefs* prefs = SceneStore(*this)) {
    prefs->SetString(keys::ItemStatus(GameState::libraryItemName), ItemStatus::NONE);
    prefs->Save();
  }
  if (LibraryItem* item = currentLibraryItem.get()) item->OnClick();
  if (Level* level = map_link::CurrentLevel()) level->ChangeStateElements();
  // The picture is no longer finished: the window goes, so its restart cannot pay twice.
  CloseCompleteDialog();
}

void GameController::ClickNextLevelAfterComplete() {
  SetActive(canvasHome, true);
  CanHideGoldView = false;
  isLevelComplete = false;
  if (GoldController* gold = GoldController::TryInstance()) gold->ShowGoldView();
  MapController* map = map_link::Map();
  if (map) map->EnableCurrentLevel();
  if (!map || map_link::LevelIsComplete()) return;
  map->EndAninEvent.AddListener(*this, [] {
    MapController* m = map_link::Map();
    if (m) m->EndAninEvent.RemoveAllListeners();
    if (Level* level = map_link::CurrentLevel()) level->ShowHideAnim();
  });
  map->ShowAnimScroll(map_link::CurrentLevelKey());
}

// Sharing needs a platform share sheet that this game does not include: the time-lapse goes to the
// pictures folder instead, and where that is not possible the player is told so.
void GameController::ShareCompleteGame() {
  // The export of the time-lapse to the pictures folder is the sharing this game can do.
  if (exportTimeLapse && exportTimeLapse()) return;
  Toast::ShowOn(Toast::BOARD_SCREEN, engine::Msg("Sharing is not available in this version of the game"),
                SHARE_MESSAGE_SECONDS);
  engine::Log::Warning("ShareCompleteGame: no share component is included.");
  engine::Log::Warning("  Sharing a finished picture needs the platform's share sheet,");
  engine::Log::Warning("  reached through a share component added to the scene;");
  engine::Log::Warning("  until one is added, the share button only shows this notice.");
}

}  // namespace game
