// Opening a picture, going back home, and the first-run introduction.

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/ads/analytics_events.h"
#include "game/ads/break_time_window.h"
#include "game/ads/c_utils_ads.h"
#include "game/board/board.h"
#include "game/board/main_camera.h"
#include "game/board/palette/progress_slider.h"
#include "game/core/game_state.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/dialogs/toast.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/daily_controller.h"
#include "game/economy/gold_controller.h"
#include "game/library/complete_level_window.h"
#include "game/library/game_controller.h"
#include "game/library/game_rate_window.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"
#include "game/map/level.h"
#include "game/map/map_controller.h"
#include "game/map/zoom.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {
namespace {

// These delays run on Timer from the moment home is shown or an introduction step ends. Zoom and
// level window both count from the same back click, so the window follows the zoom's start by one
// second.
constexpr float RATE_DELAY = 1.2f;
constexpr float DAILY_DELAY = 2;
constexpr float LEVEL_ZOOM_DELAY = 1;
constexpr float LEVEL_ZOOM_SIZE = 8.5f;
constexpr float LEVEL_WINDOW_DELAY = 2;
constexpr float INTRO_ZOOM_DELAY = 3;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

// The picture's images and name go into GameState before GotoMainScreen, whose timer callback
// reads the name. The item is kept in currentLibraryItem so that ClickRestartLevelButton can open
// the same picture again.
void GameController::OnLibraryItemClicked(LibraryItem& item) {
  if (auto* breakTime = BreakTimeWindow::TryInstance()) breakTime->StartTimer();
  currentLibraryItem = item;
  if (auto* slider = ProgressSlider::TryInstance()) slider->DisableSlider();
  if (MapController* map = map_link::Map()) map->DisableCurrentLevel();
  GameState::colorImage = item.colorImage;
  GameState::grayImage = item.grayImage;
  GameState::libraryItemName = item.PictureName();
  GotoMainScreen();
  AnalyticsEvents::Report("image_start_" + item.itemName);
}

void GameController::GotoMainScreen() {
  Timer::Schedule(this, 0, [this] {
    SetActive(canvasHome, false);
    // With no showBoardScreen callback set, the board counts as opened; only a callback that
    // returns false sends the player back.
    const bool opened = !showBoardScreen || showBoardScreen();
    if (!opened) {
      // The board refused the picture (the log says why): the player stays at home.
      engine::Log::Warning("GameController: \"" + GameState::libraryItemName + "\" did not open; back home");
      OnMainBackClick(false);
      return;
    }
    Toast::EnterScreen(Toast::BOARD_SCREEN);
    Board* b = board ? board.get() : Board::TryInstance();
    if (b && b->links().mainCam) b->links().mainCam->ResetZoom();
    // Set before HideGoldView, because the wallet asks for this flag through its canHideGoldView
    // callback.
    CanHideGoldView = true;
    if (GoldController* gold = GoldController::TryInstance()) gold->HideGoldView();
    if (TutorialController* tutorial = TutorialController::TryInstance()) tutorial->OpenLevelLater();
  });
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
  ChangeGameMusic();
}

// Leaves the board in a fixed order: reveal the finished element, save, hide the board, reset it,
// then show home. A completed level takes its own branch and returns before ShowHomeScreen, so
// isBack has no effect there.
void GameController::OnMainBackClick(bool isBack) {
  if (auto* breakTime = BreakTimeWindow::TryInstance()) breakTime->StopTimer();
  engine::Prefs* prefs = SceneStore(*this);
  // Without a preference store the picture counts as unfinished, which also skips the reveal and
  // the rate and daily windows below.
  const bool finished =
      prefs && prefs->GetString(keys::ItemStatus(GameState::libraryItemName)) == ItemStatus::COMPLETE;
  // Only a picture of the level's own has an element to reveal; for a catalogue picture or one made
  // from a photo the reveal would find none and log the name as damage.
  if (finished && prefs &&
      IsLevelElement(GameState::libraryItemName, prefs->GetString(keys::STATUS_ITEAM_KEY)))
    if (Level* level = map_link::CurrentLevel()) level->ShowAnimElement();
  CUtils::CloseBannerAd();
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
  Board* b = board ? board.get() : Board::TryInstance();
  // Progress is saved before the board is hidden and its variables are reset, while it still holds
  // the picture being left.
  if (b) b->SaveProgress();
  SetActive(dialogOverlay, false);
  SetActive(completeDialog, false);
  // The completion window hid the board's back button: the next board has it again (a finished
  // picture opened from its thumbnail hides it once more), whichever way it is opened.
  SetActive(buttonBack, true);
  WindowStack::Of(scene()).Remove(*this);
  if (hideBoardScreen) hideBoardScreen();
  Toast::EnterScreen(Toast::HOME_SCREEN);
  if (b) b->ResetVariables();
  ChangeGameMusic();
  DoTab(currentTab);
  homeShownFrame_ = static_cast<long long>(scene().time().frameCount());

  // OnComplete sets isLevelComplete when it finds every picture of the level done but the level
  // itself not yet completed. The second test stops a level already completed from being completed
  // again.
  if (isLevelComplete && !map_link::LevelIsComplete()) {
    if (MapController* map = map_link::Map()) map->CompleteLevel();
    Timer::Schedule(this, LEVEL_ZOOM_DELAY, [] {
      if (Zoom* zoom = Zoom::TryInstance()) zoom->ZoomCamera(LEVEL_ZOOM_SIZE);
    });
    Timer::Schedule(this, LEVEL_WINDOW_DELAY, [this] {
      // The flag is tested again because ClickNextLevelAfterComplete may have cleared it during
      // the two seconds of waiting.
      if (!isLevelComplete) return;
      if (CompleteLevelWindow* window = CompleteLevelWindow::TryInstance()) {
        window->Show();
      } else {
        // With no window to press a button in, the move to the next level happens directly, since
        // the return below skips ShowHomeScreen.
        ClickNextLevelAfterComplete();
      }
    });
    return;
  }
  const int count = GetCountCompleteLevels();
  // A finished picture leads to either the rate window or the daily one, not both. Leaving an
  // unfinished picture schedules neither.
  if (finished) {
    GameRateWindow* rate = GameRateWindow::TryInstance();
    if (rate && rate->CanOpen(count)) {
      Timer::Schedule(this, RATE_DELAY, [] {
        if (GameRateWindow* window = GameRateWindow::TryInstance()) window->OpenWindow();
      });
    } else {
      Timer::Schedule(this, DAILY_DELAY, [] {
        if (DailyController* daily = DailyController::TryInstance()) daily->TryShowDaily();
      });
    }
  }
  ShowHomeScreen(isBack);
}

// Accepts only an item name that is entirely a number within the level: with 20 pictures "7"
// passes, while "", "7a", "0" and "21" fail. The stored picture name must also equal the library
// name built from the current level and that number, so a bare number from elsewhere is not
// enough.
bool GameController::IsLevelElement(const std::string& pictureName, const std::string& itemName) const {
  int number = 0;
  const char* end = itemName.data() + itemName.size();
  const auto [at, error] = std::from_chars(itemName.data(), end, number);
  if (itemName.empty() || error != std::errc{} || at != end) return false;
  return number >= 1 && number <= GetCountLevels() &&
         pictureName == PictureName::Library(map_link::CurrentLevelName(), itemName);
}

// Undoes what opening a picture did: the home canvas and the map level come back, and the gold
// view may no longer be hidden. The flag is cleared before ShowGoldView, mirroring the order in
// GotoMainScreen.
void GameController::ShowHomeScreen(bool isBack) {
  SetActive(canvasHome, true);
  SetActive(mapButton, true);
  if (MapController* map = map_link::Map()) map->EnableCurrentLevel();
  CanHideGoldView = false;
  if (isBack)
    if (auto* slider = ProgressSlider::TryInstance()) slider->EnableSlider();
  if (GoldController* gold = GoldController::TryInstance()) gold->ShowGoldView();
}

// First run: the loading picture, the map's scroll to the first level, a zoom onto it, then its
// fourth picture opens by itself. Each step is stored once done, so a run cut short goes on from
// the next step instead of repeating one.
void GameController::RunFirstStart() {
  engine::Prefs* prefs = SceneStore(*this);
  // The presence of the key, not its value, decides: a later start only removes the loading
  // picture. A missing store is treated the same way, as the introduction could not be recorded.
  if (!prefs || prefs->HasKey(keys::INIT_AD)) {
    SetActive(loadImage, false);
    return;
  }
  if (MapController* map = map_link::Map()) map->DisableMapButton();
  SetActive(mapButton, false);
  SetActive(loadImage, false);
  prefs->SetInt(keys::INIT_AD, 1);
  prefs->Save();
  if (engine::Button* start = startGameButton.get()) start->gameObject().SetActive(false);
  if (MapController* map = map_link::Map()) {
    // The listener is added before the scroll starts, so its end cannot be missed. Without a map
    // there is no scroll to wait for, and the next step is called directly.
    map->EndAninEvent.AddListener(*this, [this] { OnIntroScrollEnded(); });
    map->ShowAnimScroll(LevelKey::JapanHome);
  } else {
    OnIntroScrollEnded();
  }
}

void GameController::OnIntroScrollEnded() {
  // Clears the event's whole listener list, so a later scroll, such as the one to the next level,
  // does not run the introduction step again.
  if (MapController* map = map_link::Map()) map->EndAninEvent.RemoveAllListeners();
  if (Level* level = map_link::CurrentLevel()) level->ShowHideAnim();
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs || prefs->HasKey(keys::START_ANIM_SCROLL)) return;
  prefs->SetInt(keys::START_ANIM_SCROLL, 1);
  prefs->Save();
  // The second timer starts inside the first, so the waits add up: with a scroll time of 2 and a
  // wait of 1, the picture opens 3 + 2 + 1 = 6 seconds after the scroll ended. It is set outside
  // the Zoom test, so the picture opens even when there is no zoom.
  Timer::Schedule(this, INTRO_ZOOM_DELAY, [this] {
    if (Zoom* zoom = Zoom::TryInstance()) {
      zoom->StartAnimZoom(scrollStartAnimValue, scrollStartAnimTime, waitAfterScrollTime);
      if (engine::GameObject* target = scrollStartAnimObj.get())
        zoom->MoveToObject(target->transform().position(), moveStartAnimTime);
    }
    Timer::Schedule(this, scrollStartAnimTime + waitAfterScrollTime, [this] { IntroOpenPicture(); });
  });
}

void GameController::IntroOpenPicture() {
  // Run first because it builds the library, and allItems may be empty until then.
  if (startGameActions) startGameActions();
  // Index 3 is the fourth picture, so at least four entries are needed.
  if (allItems.size() > 3) {
    if (LibraryItem* fourth = allItems[3].get()) fourth->OnClick();
  } else {
    engine::Log::Warning("first run: the library has no fourth picture to open");
  }
}

}  // namespace game
