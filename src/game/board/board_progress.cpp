#include "game/board/board_progress.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "game/board/board.h"
#include "game/board/board_links.h"
#include "game/board/board_loader.h"
#include "game/board/picture_versions.h"
#include "game/board/progress_string.h"
#include "game/board/tile_store.h"
#include "game/core/c_utils.h"
#include "game/core/game_state.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/shell/local_picture.h"

// What the board stores of the open picture: its status, the list of works, the progress string,
// the thumbnail and the journal between saves.
namespace game {

engine::Prefs* BoardProgress::Store() const {
  return SceneStore(board_);
}

void BoardProgress::Open() {
  hasTilePainted_ = false;
  myWorkItem_ = PictureName::ReadList(keys::MYWORK_ITEMS);
  progressPrefKey_ = keys::GameProgress(GameState::libraryItemName);
  itemStatusPrefKey_ = keys::ItemStatus(GameState::libraryItemName);

  engine::Prefs* prefs = Store();
  // Progress painted on an older drawing of a redrawn picture would be laid over the wrong tiles.
  if (prefs)
    if (const auto* versions = board_.scene().GetService<PictureVersions>())
      versions->ResetIfRedrawn(*prefs, links_.dataFolder, GameState::libraryItemName);
  isGameComplete_ = prefs && prefs->GetString(itemStatusPrefKey_) == ItemStatus::COMPLETE;
  // A picture in progress whose thumbnail never reached the disk (a full disk at its last save), or
  // whose thumbnail the library cannot show (damaged, or of another size): the next save writes it.
  const std::string& dataFolder = links_.dataFolder;
  const auto& picture = GameState::colorImage.texture;
  thumbnailPending_ = !isGameComplete_ && prefs &&
                      prefs->GetString(itemStatusPrefKey_) == ItemStatus::PAINTING && !dataFolder.empty() &&
                      (failedThumbnails_.count(GameState::libraryItemName) > 0 ||
                       !LocalPicture::IsUsableThumbnail(dataFolder, GameState::libraryItemName + ".png",
                                                        picture ? picture->width() : 0));
}

std::string BoardProgress::ReadProgress() const {
  engine::Prefs* prefs = Store();
  if (!prefs || !prefs->HasKey(progressPrefKey_)) return {};
  return prefs->GetString(progressPrefKey_);
}

std::vector<std::uint32_t> BoardProgress::RestoreJournal(std::vector<int>& tileStatus, int count) {
  std::vector<std::uint32_t> added;
  for (std::uint32_t index : journal_.Begin(links_.dataFolder, GameState::libraryItemName,
                                            static_cast<std::uint32_t>(count), false)) {
    int& status = tileStatus[index];
    if (status != 0) continue;
    status = 1;
    added.push_back(index);
  }
  journal_.Recovered(added);
  if (!added.empty())
    engine::Log::Info("journal: " + std::to_string(added.size()) + " tile(s) of \"" +
                      GameState::libraryItemName + "\" restored from the journal");
  return added;
}

void BoardProgress::SaveRestored() {
  // The journal's tiles reach the store now, and the journal is emptied.
  hasTilePainted_ = true;
  SaveProgress();
}

void BoardProgress::BeginFinished() {
  journal_.Begin(links_.dataFolder, GameState::libraryItemName, 0, true);
}

void BoardProgress::Complete() {
  isGameComplete_ = true;
  journal_.KeepOrder();
  if (engine::Prefs* prefs = Store()) {
    prefs->SetString(itemStatusPrefKey_, ItemStatus::COMPLETE);
    if (prefs->Save()) journal_.Empty();
  }
  UpdateMywork();
}

void BoardProgress::UpdateMywork() {
  const std::string& name = GameState::libraryItemName;
  if (std::find(myWorkItem_.begin(), myWorkItem_.end(), name) != myWorkItem_.end()) return;
  myWorkItem_.push_back(name);
  if (engine::Prefs* prefs = Store())
    prefs->SetString(keys::MYWORK_ITEMS, CUtils::BuildStringFromCollection(myWorkItem_));
}

void BoardProgress::SaveProgress() {
  // Only a board that is open and was painted on has anything new to keep; a left board (reset)
  // must never write over what the home screen did to the picture since.
  if (!loaded_ || isGameComplete_) return;
  if (!hasTilePainted_) {
    // A thumbnail the disk refused earlier is written at the next save of its picture, painted
    // on or not; the store retries its own writes.
    if (thumbnailPending_) SavePaintingImage();
    return;
  }
  engine::Prefs* prefs = Store();
  if (!prefs) return;
  prefs->SetString(itemStatusPrefKey_, ItemStatus::PAINTING);
  UpdateMywork();
  prefs->SetString(progressPrefKey_, progress_string::Write(tiles_.tileStatus()));
  journal_.KeepOrder();
  // A save the disk refused leaves the journal as it is: it still holds what the store lacks.
  if (prefs->Save()) journal_.Empty();
  SavePaintingImage();
}

void BoardProgress::SavePaintingImage() {
  const engine::Texture* colorImage = tiles_.colorImage().get();
  const engine::Texture* grayImage = tiles_.grayImage().get();
  const int size = tiles_.size();
  if (!colorImage || !grayImage || size <= 0) return;
  const std::string fileName = GameState::libraryItemName + ".png";
  const std::string& dataFolder = links_.dataFolder;
  // Picture names of catalogue pictures come from the download: never let one leave the folder.
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(fileName)) {
    engine::Log::Warning("Board: no thumbnail written for \"" + GameState::libraryItemName + "\"");
    return;
  }
  engine::Texture image(size, size);
  std::uint8_t* out = image.MutableData();
  const std::uint8_t* color = colorImage->data();
  const std::uint8_t* gray = grayImage->data();
  const std::vector<std::uint32_t>& tilePixel = tiles_.tilePixels();
  const std::vector<int>& tileStatus = tiles_.tileStatus();
  for (std::size_t i = 0; i < tilePixel.size(); ++i) {
    const int x = static_cast<int>(tilePixel[i] & 0xffff);
    const int y = static_cast<int>(tilePixel[i] >> 16);
    std::uint8_t* p = out + (static_cast<std::size_t>(y) * size + x) * 4;
    if (i < tileStatus.size() && tileStatus[i] != 0) {
      std::copy_n(color + (static_cast<std::size_t>(y) * colorImage->width() + x) * 4, 4, p);
    } else {
      const std::uint8_t* g = gray + (static_cast<std::size_t>(y) * grayImage->width() + x) * 4;
      const engine::Color c = BoardLoader::LightenGray(engine::Color::FromBytes(g[0], g[1], g[2], g[3]));
      p[0] = engine::Color::ToByte(c.r);
      p[1] = engine::Color::ToByte(c.g);
      p[2] = engine::Color::ToByte(c.b);
      p[3] = engine::Color::ToByte(c.a);
    }
  }
  const std::string path = dataFolder + "/" + fileName;
  thumbnailPending_ = !engine::SavePngFile(path, image);
  if (thumbnailPending_)
    failedThumbnails_.insert(GameState::libraryItemName);
  else
    failedThumbnails_.erase(GameState::libraryItemName);
  if (thumbnailPending_)
    engine::Log::Error("Board: could not write the thumbnail " + path +
                       "; it is written again at the next save");
}

void BoardProgress::DeleteProgress() {
  // The journal first: a kill after it leaves a finished picture, never a journal of the old
  // painting applied to the new one.
  journal_.Discard();
  ProgressJournal::Forget(links_.dataFolder, GameState::libraryItemName);
  engine::Prefs* prefs = Store();
  if (!prefs) return;
  prefs->DeleteKey(itemStatusPrefKey_);
  prefs->DeleteKey(progressPrefKey_);
  prefs->Save();
}

void BoardProgress::End(double now) {
  journal_.End(now);
}

void BoardProgress::Close() {
  // Saved by the caller before the reset: nothing of this board may be written again later.
  hasTilePainted_ = false;
  loaded_ = false;
}

}  // namespace game
