#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/journal/tile_log.h"

namespace game {

// The painting of the open picture since its progress last reached the store, kept in a file of
// its own so that a crash or a kill loses at most the last half second of it. Every painted tile
// index is buffered (Record is O(1) and touches no file); the buffer is written as one checksummed
// block once its oldest entry is FLUSH_SECONDS old, on the game clock or the wall clock, whichever
// comes first, and at the end of every fill. When the progress reaches the store the journal's
// tiles go to the picture's paint order (PaintOrder) and the journal is emptied.
//
// Files in the data folder: picture name + ".journal" (this journal) and + ".order".
class ProgressJournal {
 public:
  static constexpr double FLUSH_SECONDS = 0.5;

  ProgressJournal() = default;
  ProgressJournal(const ProgressJournal&) = delete;
  ProgressJournal& operator=(const ProgressJournal&) = delete;

  static std::string JournalPath(const std::string& folder, const std::string& pictureName);

  // A picture opens: returns the tiles its journal kept (in painting order, checked against the
  // tile count), which the caller applies over the stored progress and hands back through
  // Recovered. A journal of another picture or tile count, a damaged block (and all after it) or
  // any journal of a finished picture is left out with one log line. An empty folder or a name
  // that is not a plain file name keeps no journal.
  std::vector<std::uint32_t> Begin(const std::string& folder, const std::string& pictureName,
                                   std::uint32_t tileCount, bool complete);
  // The tiles of Begin's journal that were new to the stored progress: they belong to the paint
  // order like tiles painted now.
  void Recovered(const std::vector<std::uint32_t>& tiles);

  // A tile was painted at game time `now`.
  void Record(std::uint32_t index, double now) {
    if (!active_) return;
    if (pending_.empty()) {
      firstPending_ = now;
      firstPendingWall_ = std::chrono::steady_clock::now();
    }
    pending_.push_back(index);
    unsaved_.push_back(index);
  }
  // Once a frame: writes the buffer when its oldest entry is due.
  void Tick(double now) {
    if (pending_.empty()) return;
    if (now - firstPending_ >= FLUSH_SECONDS ||
        std::chrono::steady_clock::now() - firstPendingWall_ >= std::chrono::duration<double>(FLUSH_SECONDS))
      Flush(now);
  }
  // Writes the buffer now (the end of a fill). A write the disk refuses is tried again a flush
  // interval later; the buffer keeps its tiles.
  void Flush(double now);

  // The progress is about to be stored: the tiles painted since the last save join the paint order.
  void KeepOrder();
  // The progress reached the store: the journal is emptied (its file removed).
  void Empty();
  // The picture is left: the buffer is written (the caller saved first, so this keeps only what a
  // failed save could not) and the file closed.
  void End(double now);

  // The painting is being thrown away (a replay): nothing of it is written any more.
  void Discard();
  // Replay and restart: the picture's journal and paint order are removed.
  static void Forget(const std::string& folder, const std::string& pictureName);

  bool active() const { return active_; }
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  bool active_ = false;
  bool failing_ = false;
  std::string folder_, name_, path_;
  std::uint32_t tileCount_ = 0;
  TileLog log_;
  std::vector<std::uint32_t> pending_, unsaved_;
  double firstPending_ = 0;
  std::chrono::steady_clock::time_point firstPendingWall_;
};

}  // namespace game
