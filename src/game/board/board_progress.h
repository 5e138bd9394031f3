#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/journal/progress_journal.h"
#include "game/board/tile.h"

namespace engine {
class Prefs;
}  // namespace engine

namespace game {

class Board;
struct BoardLinks;
class TileStore;

// The open picture's stored values: its keys, whether it is open and finished, whether a tile was
// painted since the load, the list of pictures worked on, the progress string, the thumbnail and
// the journal that keeps the painting since the last save.
class BoardProgress {
 public:
  BoardProgress(Board& board, const BoardLinks& links, const TileStore& tiles)
      : board_(board), links_(links), tiles_(tiles) {}

  // The picture in GameState is being opened: its keys, the list of works and its status.
  void Open();
  // The board was built (Activate's last step) or left.
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  bool loaded() const { return loaded_; }
  bool isGameComplete() const { return isGameComplete_; }
  bool hasTilePainted() const { return hasTilePainted_; }
  const std::string& progressPrefKey() const { return progressPrefKey_; }
  const std::string& itemStatusPrefKey() const { return itemStatusPrefKey_; }
  const std::vector<std::string>& myWorkItem() const { return myWorkItem_; }

  // The stored progress string (progress_string::Read says how it is read).
  std::string ReadProgress() const;
  // The journal's tiles painted over the stored progress; returns those it added.
  std::vector<std::uint32_t> RestoreJournal(std::vector<int>& tileStatus, int count);
  // The board is built with the journal's tiles: they are saved as painted.
  void SaveRestored();
  // A finished picture opened: a journal left by a kill between the last tile and its save has
  // nothing to add.
  void BeginFinished();
  // Told of every paint before any of it reaches a file (the last tile stores the finished picture
  // within the same call): scripts log their paints from here, so a log cut short by a kill still
  // names every tile that the store or the journal holds.
  void SetOnTilePainted(std::function<void(const Tile&)> onTilePainted) {
    onTilePainted_ = std::move(onTilePainted);
  }
  // A tile of the open picture was painted (before its status and counts change).
  void TilePainted(const Tile& tile, double now) {
    if (onTilePainted_) onTilePainted_(tile);
    const int index = tile.index;
    hasTilePainted_ = true;
    journal_.Record(static_cast<std::uint32_t>(index), now);
  }
  void Tick(double now) { journal_.Tick(now); }
  void Flush(double now) { journal_.Flush(now); }
  // The last tile was painted: the status "complete" is stored.
  void Complete();

  void SaveProgress();
  void SavePaintingImage();
  void UpdateMywork();
  void DeleteProgress();
  // The board is being left: the journal is written out and closed.
  void End(double now);
  // The board was left: nothing of this picture may be written again later.
  void Close();

 private:
  engine::Prefs* Store() const;

  Board& board_;
  const BoardLinks& links_;
  const TileStore& tiles_;
  std::string progressPrefKey_, itemStatusPrefKey_;
  std::vector<std::string> myWorkItem_;
  bool loaded_ = false;
  bool isGameComplete_ = false;
  bool hasTilePainted_ = false;
  // The painting since the last save, kept so that a crash loses at most half a second of it.
  ProgressJournal journal_;
  std::function<void(const Tile&)> onTilePainted_;
  // The open picture's thumbnail is missing or failed to write: the next save writes it. Pictures
  // whose thumbnail the disk refused this session are remembered (their old file may still be there).
  bool thumbnailPending_ = false;
  std::set<std::string> failedThumbnails_;
};

}  // namespace game
