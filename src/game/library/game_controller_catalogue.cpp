// GameController's part of the catalogue: the download at start and with the library tab, the
// thumbnails of its pictures, and their place in the library grid.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/ui/grid_layout_group.h"
#include "game/core/scene_store.h"
#include "game/library/catalogue.h"
#include "game/library/game_controller.h"
#include "game/library/library_browser.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"
#include "game/shell/game_config.h"

namespace game {
namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool ItemsToTop() {
  const GameConfig* config = GameConfig::TryInstance();
  return !config || config->addItemsToTop;
}

// Where the thumbnail goes in the grid: first or last, as the setting says.
void PlaceInGrid(engine::GameObject& item, engine::GameObject& grid) {
  if (item.parent() != &grid) item.SetParent(&grid, false);
  if (ItemsToTop()) {
    item.SetAsFirstSibling();
  } else {
    item.SetAsLastSibling();
  }
  item.transform().SetLocalScale({1, 1, 1});
}

// A catalogue thumbnail's two pictures are in: it shows them (sharp squares, as the board does).
void ShowPictures(LibraryItem& thumbnail, const std::shared_ptr<engine::Texture>& color,
                  const std::shared_ptr<engine::Texture>& gray) {
  color->linearFilter = gray->linearFilter = false;
  thumbnail.colorImage = engine::Sprite::FromTexture(color);
  thumbnail.grayImage = engine::Sprite::FromTexture(gray);
  if (thumbnail.initialized) {
    thumbnail.UpdateStatus();
    thumbnail.UpdateUI();
  }
}

}  // namespace

engine::Task GameController::GetDataFromServer(std::string url) {
  const GameConfig* config = GameConfig::TryInstance();
  const std::string key = config ? config->jsonBinSecretKey : std::string();
  std::vector<LItem> records;
  co_await Catalogue::Fetch(std::move(url), key, [&](std::vector<LItem> r) { records = std::move(r); });
  std::vector<LItem> added;
  for (const LItem& record : records) {
    // Several downloads may overlap; each adds only what is not listed yet.
    if (Listed(allItemsNames, record.itemName)) continue;
    if (!libraryBrowser) AddItemToHome(record, true);
    added.push_back(record);
    allItemsNames.push_back(record.itemName);
  }
  if (LibraryBrowser* browser = libraryBrowser.get()) browser->AddRecords(std::move(added));
}

std::vector<LItem> GameController::GetLibraryItems(std::string_view data) const {
  return Catalogue::GetLibraryItems(data);
}

std::vector<LItem> GameController::GetDownloadedItems() const {
  return Catalogue::GetDownloadedItems();
}

void GameController::AddItemToHome(const LItem& lItem, bool isDownloading) {
  engine::GameObject* grid = gridLayout ? &gridLayout->gameObject() : nullptr;
  engine::GameObject* holder = isDownloading ? downloadingItemsTr.get() : grid;
  if (!grid || !holder || !libraryItemTemplate) {
    engine::Log::Error("GameController: no library grid to put catalogue pictures in");
    return;
  }
  LibraryItem& item = libraryItemTemplate(*holder, lItem.itemName);
  // The picture's name carries the level current now, as its stored values and files do.
  item.itemName = map_link::CurrentLevelName() + "_" + lItem.itemName;
  item.videoToUnlock = lItem.videoToUnlock;
  item.dataFolder = dataFolder;
  item.transform().SetLocalScale({1, 1, 1});
  if (!isDownloading) PlaceInGrid(item.gameObject(), *grid);
  catalogueItems.emplace_back(item);

  // Hosted here rather than on the thumbnail, which waits inactive while it downloads; a
  // thumbnail destroyed meanwhile (a library rebuild) reads as none and is left alone.
  engine::Ref<LibraryItem> ref(&item);
  engine::Ref<engine::GameObject> gridRef(grid);
  StartTask(Catalogue::LoadPictures(lItem, Catalogue::ColorFileName(item.itemName),
                                    Catalogue::GrayFileName(item.itemName),
                                    [ref, gridRef, isDownloading](auto color, auto gray) {
                                      LibraryItem* thumbnail = ref.get();
                                      if (!thumbnail) return;
                                      ShowPictures(*thumbnail, color, gray);
                                      if (engine::GameObject* g = gridRef.get(); g && isDownloading)
                                        PlaceInGrid(thumbnail->gameObject(), *g);
                                    }));
}

LibraryItem* GameController::MakeCatalogueThumbnail(const LItem& lItem, const std::string& objectName,
                                                    std::function<void()> onReady) {
  engine::GameObject* holder = downloadingItemsTr.get();
  if (!holder || !libraryItemTemplate) {
    engine::Log::Error("GameController: no holder for catalogue thumbnails");
    return nullptr;
  }
  LibraryItem& item = libraryItemTemplate(*holder, lItem.itemName);
  item.gameObject().SetName(objectName);
  item.itemName = map_link::CurrentLevelName() + "_" + lItem.itemName;
  item.videoToUnlock = lItem.videoToUnlock;
  item.dataFolder = dataFolder;
  item.transform().SetLocalScale({1, 1, 1});
  catalogueItems.emplace_back(item);
  engine::Ref<LibraryItem> ref(&item);
  StartTask(Catalogue::LoadPictures(lItem, Catalogue::ColorFileName(item.itemName),
                                    Catalogue::GrayFileName(item.itemName),
                                    [ref, onReady = std::move(onReady)](auto color, auto gray) {
                                      LibraryItem* thumbnail = ref.get();
                                      if (!thumbnail) return;
                                      ShowPictures(*thumbnail, color, gray);
                                      if (onReady) onReady();
                                    }));
  return &item;
}

void GameController::AddCataloguePictures() {
  // A rebuild replaces the catalogue's thumbnails (those of downloads too), so none is listed
  // twice and each carries the level being built.
  for (auto& ref : catalogueItems) {
    if (LibraryItem* item = ref.get()) {
      item->gameObject().SetActive(false);
      scene().Destroy(item->gameObject());
    }
  }
  catalogueItems.clear();
  // The stored copy is parsed again only when it changed: a library build of a large catalogue
  // would otherwise spend most of its time there.
  engine::Prefs* prefs = SceneStore(*this);
  std::string stored = prefs && prefs->HasKey(KeyPref) ? prefs->GetString(KeyPref) : std::string();
  if (stored != storedCatalogueText_) {
    storedCatalogueRecords_ = stored.empty() ? std::vector<LItem>{} : GetLibraryItems(stored);
    storedCatalogueText_ = std::move(stored);
  }
  std::vector<LItem> listed;
  for (const LItem& record : storedCatalogueRecords_) {
    // A stored copy may repeat a name or use a built-in one: the first thumbnail keeps it.
    if (Listed(allItemsNames, record.itemName)) continue;
    if (!libraryBrowser) AddItemToHome(record, false);
    listed.push_back(record);
    allItemsNames.push_back(record.itemName);
  }
  if (LibraryBrowser* browser = libraryBrowser.get()) browser->SetRecords(std::move(listed));
}

void GameController::StartCatalogueDownload() {
  const GameConfig* config = GameConfig::TryInstance();
  const std::string url = config ? config->jsonUrl : std::string();
  if (!url.empty()) StartTask(GetDataFromServer(url));
}

}  // namespace game
