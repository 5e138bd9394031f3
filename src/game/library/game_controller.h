#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/task/task.h"
#include "game/core/pref_keys.h"
#include "game/library/l_item.h"
#include "game/library/level_sprites_data.h"
#include "game/map/level_key.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
}  // namespace engine

namespace game {

class Board;
class CreateFlow;
class FooterButton;
class LibraryBrowser;
class LibraryItem;

// The main controller of the game's one scene: the home screen (the picture library with its
// footer of tabs, over the level scene) and the board screen. It starts the game, runs the
// first-run introduction, switches tabs, lays the grids out for the screen, builds the library of
// the current map level, hands a picture to the board, takes the player back home choosing what
// follows a finished picture, and shows the completion window.
class GameController : public Singleton<GameController, SingletonPolicy::Latest> {
 public:
  // Scene data.
  std::vector<LevelSpritesData> levelsSpriteData;
  std::vector<engine::Ref<FooterButton>> footerbuttons;
  std::vector<engine::Ref<engine::GameObject>> tabContents;
  engine::Ref<engine::GridLayoutGroup> gridLayout, myWorkGridLayout, createGridLayout;
  // The board (Board::TryInstance() when unset).
  engine::Ref<Board> board;
  // Makes one thumbnail under `parent`, named after `itemName`, with its fields unset.
  std::function<LibraryItem&(engine::GameObject& parent, const std::string& itemName)> libraryItemTemplate;
  engine::Ref<engine::GameObject> nowork, canvasHome, canvasMain, mainScreenObjects;
  engine::Ref<engine::GameObject> completeDialog, dialogOverlay, buttonWinLevel, buttonWinRewardLevel;
  engine::Ref<engine::GameObject> completeOutTr, SalutWin, restartLevelButton, backFromCompleteLevelButton;
  // Canvas units the completion window covers from the screen's bottom, so the finished picture is
  // shown above it (set by the scene).
  float completeWindowTop = 0;
  engine::Ref<engine::GameObject> buttonBack, lessonBlock, mapButton, loadImage, scrollStartAnimObj;
  engine::Ref<engine::Button> startGameButton;
  // The press actions of startGameButton (they build the library through ClickStartButton).
  std::function<void()> startGameActions;
  // The board screen: shows it (laid out, the board activated from GameState); false when the
  // board refused the picture. And hides it again.
  std::function<bool()> showBoardScreen;
  std::function<void()> hideBoardScreen;
  // Scene data: the create tab's list, gallery pick and edit view.
  engine::Ref<CreateFlow> createFlow;
  // The data folder (progress thumbnails, the files of creations).
  std::string dataFolder;
  // The cache folder (the catalogue's downloaded pictures).
  std::string cacheFolder;

  // Computed by UpdateGridUI: a column's width in canvas units and the number of columns.
  float cellSize = 0;
  int column = 2;
  std::vector<std::string> allItemsNames;
  // The built-in thumbnails of the library, in set order.
  std::vector<engine::Ref<LibraryItem>> allItems;
  int currentTab = 1;
  // True while the board screen is shown: the gold display may hide only then.
  bool CanHideGoldView = false;
  int countFinishItemsBeforeOpenNextLevel = 5;
  int GetCountFinishItemsBeforeOpenNextLevel() const { return countFinishItemsBeforeOpenNextLevel; }

  // First-run introduction (seconds, and the map camera's size it zooms to).
  float loadImageTime = 5;
  float scrollStartAnimValue = 1;
  float scrollStartAnimTime = 1.5f;
  float moveStartAnimTime = 1.5f;
  float waitAfterScrollTime = 3;

  bool isLevelComplete = false;
  engine::Ref<LibraryItem> currentLibraryItem;
  float lastChangeTime = -2147483648.0f;
  int selectMusicIndex = 0;
  int screenWidth = 0;

  // The grids' horizontal spacing and the cell every grid uses, in canvas units.
  static constexpr float CELL_WIDTH = 300;
  static constexpr float CELL_HEIGHT = 400;
  static constexpr float MUSIC_CHANGE_SECONDS = 60;

  // Tabs.
  void OnTabClick(int tabIndex);
  void SetFooterActive(int footerIndex);
  void DoTab(int tabIndex);
  // The create tab: its list of pictures made from photos, rebuilt by the create flow.
  void OnCreateTabClick();

  void UpdateGridUI();
  void OnMyWorkClick();
  void ClickStartButton();
  // The catalogue's two entries: its download (at start and with the library tab) and the
  // pictures it adds to a library build. Unset until the catalogue is there.
  std::function<void()> startCatalogueDownload;
  std::function<void()> addCataloguePictures;

  // The catalogue (game_controller_catalogue.cpp).
  static constexpr std::string_view KeyPref = keys::LIBRARY_ITEMS;
  // Scene data: where a fresh download's thumbnails wait (inactive, outside the grid) until both
  // their images are in.
  engine::Ref<engine::GameObject> downloadingItemsTr;
  // Every catalogue thumbnail made so far, downloads included; a library build replaces them.
  std::vector<engine::Ref<LibraryItem>> catalogueItems;
  // Scene data: the library's chips, search and grid order. With it, the catalogue's records go to
  // the browser, which makes a thumbnail only for what it shows; without it every record gets one.
  engine::Ref<LibraryBrowser> libraryBrowser;
  // A catalogue thumbnail named `objectName`, waiting in downloadingItemsTr until both its images
  // are in; then `onReady` runs (the browser places it).
  LibraryItem* MakeCatalogueThumbnail(const LItem& lItem, const std::string& objectName,
                                      std::function<void()> onReady);
  // Downloads the catalogue with the "secret-key" header and adds the pictures not listed yet.
  engine::Task GetDataFromServer(std::string url);
  std::vector<LItem> GetLibraryItems(std::string_view data) const;
  std::vector<LItem> GetDownloadedItems() const;
  void AddItemToHome(const LItem& lItem, bool isDownloading);
  // The two entries above, as this controller runs them.
  void StartCatalogueDownload();
  void AddCataloguePictures();

  void OnLibraryItemClicked(LibraryItem& item);
  void GotoMainScreen();
  void OnMainBackClick(bool isBack);
  void OpenRandomLevel();
  void ChangeGameMusic();

  int GetCountLevels() const;
  int GetCountCompleteLevels() const;
  int GetCountColorImages(LevelKey levelKey) const;
  LevelSpritesData* currentLevelSpriteData() const;

  // Completion.
  void OnComplete(float delay, bool doubleOpen);
  void CloseCompleteDialog();
  void ReplayGame();
  void ShareCompleteGame();
  void ClickRestartLevelButton();
  void ClickNextLevelAfterComplete();
  // The completion window back after the time-lapse replay (nothing is counted again).
  void ShowCompleteWindowAgain() { ShowCompleteDisplay(true); }
  // The completion window's way on: home, as its way back goes, and then the first unfinished
  // picture of the current level after this one (wrapping round; the first one for a picture
  // that is not the level's own), as a tap on its thumbnail opens it. Nothing when none is left.
  void ClickNextPicture();
  // That picture's number in the level's own pictures, or 0 when every one is finished.
  int NextPictureNumber() const;
  // Scene data: the window's button for it, shown while a picture is left.
  engine::Ref<engine::GameObject> nextPictureButton;
  // Sharing exports the time-lapse where that is possible (set by the scene builder).
  std::function<bool()> exportTimeLapse;
  // The board's back from a finished picture opened again.
  void BackFromComplete() { OnMainBackClick(true); }

  GameController() = default;

 protected:
  void Start() override;
  void Update() override;

 private:
  void RunFirstStart();
  void OnIntroScrollEnded();
  void IntroOpenPicture();
  void ShowCompleteDisplay(bool doubleOpen);
  void ShowHomeScreen(bool isBack);
  // Whether picture `pictureName`, pressed last as item `itemName`, is a built-in picture of the
  // current level, the one whose element the level scene reveals.
  bool IsLevelElement(const std::string& pictureName, const std::string& itemName) const;
  LevelSpritesData* FindSet(LevelKey key) const;
  void ChooseCurrentSet();
  bool BackKeyTakenByWindow();

  int currentSet_ = -1;
  // The stored catalogue text the library was last built from, and its records.
  std::string storedCatalogueText_;
  std::vector<LItem> storedCatalogueRecords_;
  // Where the completion window rests on screen, taken the first time it shows: a close slides it
  // away and the next showing puts it back.
  std::optional<engine::Vec3> dialogRestPosition_;
  // The frame the home screen was shown from the board: the back press that left the board must
  // not also quit from the home screen it brought back.
  long long homeShownFrame_ = -1;
};

}  // namespace game
