/*
 * Runs the home screen: start-up, tab switches, grid sizes and the rebuilding of the thumbnail
 * lists. Both lists made here, own works and the map level's pictures, are emptied and made anew
 * through libraryItemTemplate. A library build chooses the level's set first, adds its pictures,
 * then lets the catalogue and the browser follow. The chosen set is shared as currentSet_, an
 * index into levelsSpriteData that is -1 when the level has none.
 */
#include "game/library/game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/analytics_events.h"
#include "game/ads/c_utils_ads.h"
#include "game/board/palette/progress_slider.h"
#include "game/core/c_utils.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/create/create_flow.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/window_stack.h"
#include "game/economy/reward_window.h"
#include "game/economy/unlock_gold_leve_window.h"
#include "game/library/footer_button.h"
#include "game/library/library_browser.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"
#include "game/library/own_work_images.h"
#include "game/map/level.h"
#include "game/shell/music.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"

namespace game {

void GameController::Start() {
  // What creation does once the scene has handed over its parts.
  if (engine::GameObject* salut = SalutWin.get()) salut->SetActive(false);
  engine::Prefs* prefs = SceneStore(*this);
  if (engine::GameObject* hint = lessonBlock.get(); hint && prefs && prefs->GetInt(keys::LESSON, 0) > 0)
    hint->SetActive(false);
  AnalyticsEvents::ReportRevenue("game_start");
  // Called directly instead of through OnTabClick, so starting the game plays no button sound and
  // asks for no ad. It only switches the tab on; OnMyWorkClick below fills it.
  SetFooterActive(1);
  UpdateGridUI();
  ChangeGameMusic();
  if (startCatalogueDownload) startCatalogueDownload();
  ChooseCurrentSet();
  OnMyWorkClick();
  if (prefs && prefs->HasKey(keys::FIRST_START)) {
    if (Level* level = map_link::CurrentLevel()) level->ChangeStateElements();
    if (engine::GameObject* load = loadImage.get()) load->SetActive(false);
  } else {
    // Set when the introduction is scheduled, not when it has run, and only the key's presence is
    // tested at the next start. Without a store the introduction is scheduled at every start.
    if (prefs) prefs->SetInt(keys::FIRST_START, 1);
    Timer::Schedule(this, loadImageTime, [this] { RunFirstStart(); });
  }
  if (engine::GameObject* restart = restartLevelButton.get()) {
    if (auto* button = restart->GetComponent<engine::Button>())
      button->onClick.AddListener(*this, [this] { ClickRestartLevelButton(); });
  }
}

LevelSpritesData* GameController::FindSet(LevelKey key) const {
  for (const LevelSpritesData& set : levelsSpriteData)
    if (set.LevelKey == key) return const_cast<LevelSpritesData*>(&set);
  return nullptr;
}

// The pointer leads into levelsSpriteData, so it must not be kept across a change to that vector.
// The range check turns a currentSet_ of -1 into null.
LevelSpritesData* GameController::currentLevelSpriteData() const {
  if (currentSet_ < 0 || currentSet_ >= static_cast<int>(levelsSpriteData.size())) return nullptr;
  return const_cast<LevelSpritesData*>(&levelsSpriteData[static_cast<std::size_t>(currentSet_)]);
}

void GameController::ChooseCurrentSet() {
  const LevelKey key = map_link::CurrentLevelKey();
  LevelSpritesData* set = FindSet(key);
  currentSet_ = set ? static_cast<int>(set - levelsSpriteData.data()) : -1;
  if (!set) engine::Log::Error("Not have levels sprites data for level " + std::string(LevelKeyName(key)));
}

// Tabs.

void GameController::OnTabClick(int tabIndex) {
  SetFooterActive(tabIndex);
  DoTab(tabIndex);
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
  CUtils::ShowInterstitialAd();
}

// Buttons and contents are paired by index, and contents may be fewer than buttons. An index
// outside the list switches every tab off but is still stored in currentTab.
void GameController::SetFooterActive(int footerIndex) {
  for (std::size_t i = 0; i < footerbuttons.size(); ++i) {
    const bool on = static_cast<int>(i) == footerIndex;
    if (FooterButton* button = footerbuttons[i].get()) button->SetActive(on);
    if (i < tabContents.size())
      if (engine::GameObject* content = tabContents[i].get()) content->SetActive(on);
  }
  currentTab = footerIndex;
}

// Own works and the create tab are refreshed on each visit. The library tab only asks for the
// catalogue download and keeps the thumbnails it has.
void GameController::DoTab(int tabIndex) {
  switch (tabIndex) {
    case 0:
      if (startCatalogueDownload) startCatalogueDownload();
      break;
    case 1:
      OnMyWorkClick();
      break;
    case 2:
      OnCreateTabClick();
      break;
    default:
      break;
  }
}

void GameController::OnCreateTabClick() {
  if (CreateFlow* flow = createFlow.get()) flow->OnCreateTabClick();
}

// Grids.

void GameController::UpdateGridUI() {
  const engine::Screen* screen = scene().GetService<engine::Screen>();
  const float w = screen ? static_cast<float>(screen->width) : 1080;
  const float h = screen && screen->height > 0 ? static_cast<float>(screen->height) : 1920;
  const float x = engine::Canvas::SizeFor({w, h}).x;
  // One column for each started 450 canvas units, but at least two. A width of 1080 gives
  // ceil(2.4) = 3 columns, and with a spacing of 30 cellSize becomes (1080 - 60) / 3 = 340.
  column = std::max(2, static_cast<int>(std::ceil(x / 450.0f)));
  const float spacing = gridLayout ? gridLayout->spacing.x : 0;
  cellSize = (x - spacing * static_cast<float>(column - 1)) / static_cast<float>(column);
  for (engine::GridLayoutGroup* grid : {gridLayout.get(), myWorkGridLayout.get(), createGridLayout.get()}) {
    if (!grid) continue;
    grid->columns = column;
    grid->cellSize = {CELL_WIDTH, CELL_HEIGHT};
    // Centred in the tab: the grid's own width is that of its columns.
    auto& rect = engine::RectTransform::Of(grid->gameObject());
    // Only the gaps between columns count: 3 columns with a spacing of 30 need 900 + 60 = 960
    // units.
    rect.SetSizeOnAxis(
        0, CELL_WIDTH * static_cast<float>(column) + grid->spacing.x * static_cast<float>(column - 1));
    for (const auto& child : grid->gameObject().children()) {
      if (child->IsDestroyed()) continue;
      if (auto* item = child->GetComponent<LibraryItem>()) item->UpdateImageSize();
    }
  }
}

void GameController::Update() {
  if (auto* input = scene().GetService<engine::Input>(); input && input->BackPressedThisFrame()) {
    engine::GameObject* home = canvasHome.get();
    const auto frame = static_cast<long long>(scene().time().frameCount());
    // BackKeyTakenByWindow stands last because asking it can use up the press. It must not be
    // asked while the home screen is hidden, or in the frame that brought it back.
    if (home && home->activeInHierarchy() && frame != homeShownFrame_ && !BackKeyTakenByWindow()) {
      engine::Log::Info("back key on the home screen: quitting");
      input->InjectQuit();
    }
  }
  if (const engine::Screen* screen = scene().GetService<engine::Screen>();
      screen && screen->width != screenWidth) {
    // screenWidth starts at 0, so the first update with a real screen also lays the grids out.
    screenWidth = screen->width;
    UpdateGridUI();
  }
}

// A window over the home screen takes the back key first (the window stack consumes it), and a
// dialog closes itself on it; only a bare home screen quits.
bool GameController::BackKeyTakenByWindow() {
  if (DialogController* dialogs = DialogController::TryInstance(); dialogs && dialogs->IsDialogShowing())
    return true;
  if (WindowStack::Of(scene()).TakeBack()) return true;
  // The gallery, then the photo's edit view.
  if (CreateFlow* flow = createFlow.get(); flow && flow->TakeBackKey()) return true;
  return false;
}

// Rebuilds the list from nothing: every child of the grid goes, the filler included, before the
// stored names are read, so repeated visits do not pile up thumbnails.
void GameController::OnMyWorkClick() {
  engine::GameObject* grid = myWorkGridLayout ? &myWorkGridLayout->gameObject() : nullptr;
  if (!grid) return;
  const auto& children = grid->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    (*it)->SetActive(false);
    scene().Destroy(**it);
  }
  engine::Prefs* prefs = SceneStore(*this);
  const auto names =
      CUtils::BuildListFromString<std::string>(prefs ? prefs->GetString(keys::MYWORK_ITEMS) : "");
  // Counts the thumbnails made, not the names stored, so the placeholder also appears when every
  // entry was left out.
  int shown = 0;
  if (libraryItemTemplate) {
    for (const std::string& name : names) {
      // An entry whose images are gone would open an empty board: it is left out.
      auto images = FindOwnWorkImages(name, levelsSpriteData, dataFolder, cacheFolder);
      if (!images) {
        engine::Log::Warning("own works: no images for \"" + name + "\"; left out");
        continue;
      }
      LibraryItem& item = libraryItemTemplate(*grid, name);
      item.itemName = name;
      item.pictureName = name;
      item.colorImage = images->color;
      item.grayImage = images->gray;
      item.dataFolder = dataFolder;
      ++shown;
    }
  }
  if (engine::GameObject* placeholder = nowork.get()) placeholder->SetActive(shown == 0);
  // One thumbnail alone would be centred by nothing: a filler keeps it in the first column.
  if (shown == 1) engine::RectTransform::Of(scene().CreateObject("Empty", grid));
}

void GameController::ClickStartButton() {
  if (auto* slider = ProgressSlider::TryInstance()) slider->EnableSlider();
  for (auto& ref : allItems) {
    if (LibraryItem* item = ref.get()) {
      item->gameObject().SetActive(false);
      scene().Destroy(item->gameObject());
    }
  }
  // Both lists are emptied before the build because AddCataloguePictures skips any name in
  // allItemsNames. The built-in pictures must be listed there before it runs, so that they win
  // over a catalogue picture of the same name.
  allItems.clear();
  allItemsNames.clear();
  ChooseCurrentSet();
  LevelSpritesData* set = currentLevelSpriteData();
  engine::GameObject* grid = gridLayout ? &gridLayout->gameObject() : nullptr;
  if (set && grid && libraryItemTemplate) {
    set->Load();
    int nextPriced = 6;
    const std::size_t n = std::min(set->ColorImages.size(), set->GrayImages.size());
    for (std::size_t i = 0; i < n; ++i) {
      // A gap does not shift the numbering: if picture 2 lacks an image, the next one is still
      // named "3". GetCountCompleteLevels looks progress up by these numbers.
      if (!set->ColorImages[i] || !set->GrayImages[i]) continue;
      const std::string name = std::to_string(i + 1);
      LibraryItem& item = libraryItemTemplate(*grid, name);
      item.colorImage = set->ColorImages[i];
      item.grayImage = set->GrayImages[i];
      item.itemName = name;
      item.dataFolder = dataFolder;
      // AdLevels holds numbers counted from 1, while i counts from 0.
      item.videoToUnlock = std::find(set->AdLevels.begin(), set->AdLevels.end(), static_cast<int>(i) + 1) !=
                           set->AdLevels.end();
      if (static_cast<int>(i) == nextPriced) {
        // A picture unlocked by video gets no price but still uses up its turn: the next priced
        // index moves on from 6 to 13, that is from picture 7 to picture 14.
        item.IsPriceLevel = !item.videoToUnlock;
        nextPriced += 7;
      }
      allItems.emplace_back(item);
      allItemsNames.push_back(name);
    }
  }
  // The browser gets the level's pictures first, then the catalogue's records through
  // addCataloguePictures, and is rebuilt once both are in.
  if (LibraryBrowser* browser = libraryBrowser.get())
    browser->SetLevel(allItems, set ? set->names : std::vector<std::string>{});
  if (addCataloguePictures) addCataloguePictures();
  if (LibraryBrowser* browser = libraryBrowser.get()) browser->Rebuild();
}

// Takes the first unfinished picture in set order, not a random one. Only built-in pictures are
// considered, and nothing happens when all are complete.
void GameController::OpenRandomLevel() {
  for (auto& ref : allItems) {
    if (LibraryItem* item = ref.get(); item && !item->IsComplete()) {
      item->OnClick();
      return;
    }
  }
}

void GameController::ChangeGameMusic() {
  const float now = static_cast<float>(scene().time().time());
  // The very low starting value of lastChangeTime lets the first call through. After that a call
  // within 60 seconds of the last change, or at exactly 60, keeps the current track.
  if (now - lastChangeTime <= MUSIC_CHANGE_SECONDS) return;
  static constexpr Music::Type TRACKS[] = {Music::Type::MainMusic1, Music::Type::MainMusic2,
                                           Music::Type::MainMusic3};
  if (Music* music = Music::TryInstance()) music->Play(TRACKS[selectMusicIndex]);
  // Moves on even when there is no Music to play, going round 0, 1, 2 and back to 0.
  selectMusicIndex = (selectMusicIndex + 1) % 3;
  lastChangeTime = now;
}

int GameController::GetCountLevels() const {
  const LevelSpritesData* set = currentLevelSpriteData();
  return set ? set->count : 0;
}

// Reads the stored status of every picture from 1 to the set's count on each call, so the result
// is current but costs one lookup per picture. A level without a set gives 0.
int GameController::GetCountCompleteLevels() const {
  const int n = GetCountLevels();
  const std::string level = map_link::CurrentLevelName();
  int complete = 0;
  for (int i = 1; i <= n; ++i)
    complete += ItemStatus::Read(PictureName::Library(level, std::to_string(i))) == ItemStatus::COMPLETE;
  return complete;
}

int GameController::GetCountColorImages(LevelKey levelKey) const {
  const LevelSpritesData* set = FindSet(levelKey);
  return set ? set->count : 0;
}

}  // namespace game
