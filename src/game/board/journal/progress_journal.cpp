/*
 * Holds painted tiles in two buffers with different ends: pending_ waits for the next block of the
 * journal file, unsaved_ for the paint order. Flush empties only the first and KeepOrder only the
 * second, so a tile already in the journal still reaches the order at the next save. Around a
 * save, KeepOrder comes before the store is written and Empty after it succeeded; Begin and End
 * bracket a picture.
 */
#include "game/board/journal/progress_journal.h"

#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"
#include "engine/files/data_folders.h"
#include "game/board/journal/paint_order.h"

namespace game {
namespace {

bool PlainName(const std::string& name) {
  return engine::DataFolders::IsPlainFileName(name + ".journal");
}

// A missing file is no failure: the journal file is created only by the first Flush that has
// tiles.
void Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    engine::Log::Warning("journal: could not remove " + path);
}

}  // namespace

std::string ProgressJournal::JournalPath(const std::string& folder, const std::string& pictureName) {
  return folder + "/" + pictureName + ".journal";
}

std::vector<std::uint32_t> ProgressJournal::Begin(const std::string& folder, const std::string& pictureName,
                                                  std::uint32_t tileCount, bool complete) {
  // A log still open on the previous picture must go first: Flush opens path_ only when no log is
  // open, so it would write the new tiles into the old file.
  log_.Close();
  pending_.clear();
  unsaved_.clear();
  active_ = !folder.empty() && PlainName(pictureName);
  folder_ = folder;
  name_ = pictureName;
  tileCount_ = tileCount;
  path_ = active_ ? JournalPath(folder, pictureName) : std::string();
  if (!active_) return {};

  TileLog::Contents contents = TileLog::Read(path_, pictureName, tileCount);
  if (!contents.exists) return {};
  const std::string what = "journal of \"" + pictureName + "\"";
  if (complete) {
    engine::Log::Info(what + " ignored: the picture is finished");
    Remove(path_);
    active_ = false;
    return {};
  }
  // After a removal here the journal stays active, and the first Flush starts a new file at the
  // same path.
  switch (contents.status) {
    case TileLog::ReadStatus::OtherPicture:
      engine::Log::Warning(what + " ignored: it was written for another picture or tile count");
      Remove(path_);
      return {};
    case TileLog::ReadStatus::BadHeader:
      engine::Log::Warning(what + " ignored: its header is damaged");
      Remove(path_);
      return {};
    case TileLog::ReadStatus::DamagedTail:
      engine::Log::Warning(what + ": a damaged block and what follows it are left out (" +
                           std::to_string(contents.entries.size()) + " tile(s) kept)");
      // The file is left as it is; when Flush opens it with keep set, Open cuts the damaged tail
      // and appends after the whole blocks.
      break;
    case TileLog::ReadStatus::Ok:
      break;
  }
  std::vector<std::uint32_t> tiles;
  tiles.reserve(contents.entries.size());
  for (std::uint32_t index : contents.entries)
    if (index < tileCount) tiles.push_back(index);
  if (tiles.size() != contents.entries.size())
    engine::Log::Warning(what + ": entries beyond the picture's " + std::to_string(tileCount) +
                         " tiles left out");
  return tiles;
}

void ProgressJournal::Recovered(const std::vector<std::uint32_t>& tiles) {
  if (active_) unsaved_.insert(unsaved_.end(), tiles.begin(), tiles.end());
}

void ProgressJournal::Flush(double now) {
  if (!active_ || pending_.empty()) return;
  // Kept: a journal whose save failed still holds tiles the store lacks.
  const bool opened = log_.isOpen() || log_.Open(path_, name_, tileCount_, true);
  if (!opened || !log_.Append(pending_.data(), pending_.size())) {
    // One line for a run of failures (a full disk): the buffer keeps its tiles and the next
    // interval tries again.
    if (!failing_) engine::Log::Warning("journal: could not write to " + path_ + "; trying again");
    failing_ = true;
    // Both clocks restart, or Tick would find the buffer overdue and try again every frame. After
    // a failure at 12.0 the next try is due at 12.5.
    firstPending_ = now;
    firstPendingWall_ = std::chrono::steady_clock::now();
    return;
  }
  if (failing_) engine::Log::Info("journal: writing to " + path_ + " again");
  failing_ = false;
  pending_.clear();
}

void ProgressJournal::KeepOrder() {
  if (!active_ || unsaved_.empty()) return;
  if (!paint_order::Append(folder_, name_, tileCount_, unsaved_))
    engine::Log::Warning("journal: the paint order of \"" + name_ + "\" could not be written");
  // Dropped even after a failed write: tiles missing from the kept order are still replayed,
  // placed by number in paint_order::Complete.
  unsaved_.clear();
}

void ProgressJournal::Empty() {
  if (!active_) return;
  pending_.clear();
  // Closed before the file is removed, since an open descriptor would go on writing to a file that
  // no longer has a name. The next Flush opens a new one.
  log_.Close();
  Remove(path_);
}

void ProgressJournal::End(double now) {
  Flush(now);
  log_.Close();
  pending_.clear();
  unsaved_.clear();
  active_ = false;
}

void ProgressJournal::Discard() {
  log_.Close();
  pending_.clear();
  unsaved_.clear();
  active_ = false;
}

void ProgressJournal::Forget(const std::string& folder, const std::string& pictureName) {
  // Works on paths alone and closes nothing, so a journal open on this picture has to be discarded
  // first.
  if (folder.empty() || !PlainName(pictureName)) return;
  Remove(JournalPath(folder, pictureName));
  Remove(paint_order::Path(folder, pictureName));
}

}  // namespace game
