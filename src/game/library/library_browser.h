#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/library/l_item.h"
#include "game/library/library_filter.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace game {

class LibraryItem;

// The library grid as the player browses it: the chip selected ("all", "level" or a category),
// the search text, and which thumbnails stand in the grid in which order (LibraryFilter decides).
// The level's thumbnails are made by the library build; a catalogue picture's thumbnail is made
// only once a chip or a search shows it, at most CREATE_PER_FRAME of them a frame, and waits out of
// the grid until both its images are in. A thumbnail not shown is inactive. The first card of
// "all" without a search is the picture of the day (DailyPicture).
//
// Clearing the search brings back the scroll position the chip had before the search began.
class LibraryBrowser : public engine::Component {
 public:
  static constexpr int CREATE_PER_FRAME = 24;
  static constexpr std::string_view DAILY_OBJECT = "DailyPicture";

  // Scene data.
  engine::Ref<engine::GridLayoutGroup> grid;
  engine::Ref<engine::RectTransform> content;
  // Marks the chip of this key as the selected one.
  std::function<void(std::string_view key)> showChip;
  // Makes a catalogue thumbnail named `objectName`, waiting outside the grid; `onReady` runs once
  // both its images are in (GameController::MakeCatalogueThumbnail).
  std::function<LibraryItem*(const LItem& record, const std::string& objectName,
                             std::function<void()> onReady)>
      makeThumbnail;
  // Dresses a thumbnail as the picture of the day (its badge).
  std::function<void(LibraryItem& item)> dressDaily;
  // The local moment whose date picks the picture of the day (the scene's wall clock when unset).
  std::function<double()> now;

  // The level's thumbnails (in the grid already) and their names for the search.
  void SetLevel(std::vector<engine::Ref<LibraryItem>> items, std::vector<std::string> names);
  // The catalogue's records, replacing those before (and their thumbnails).
  void SetRecords(std::vector<LItem> records);
  // Records of a download that were not listed yet.
  void AddRecords(std::vector<LItem> records);

  void SelectChip(std::string key);
  void SetSearch(std::string text);
  const std::string& chip() const { return chip_; }
  const std::string& search() const { return search_; }

  // Chooses the pictures again and places what it can this frame (the rest in the next frames).
  void Rebuild();
  // What the grid is to show, in order, and how much of it stands there now.
  const std::vector<LibraryFilter::Entry>& shown() const { return shown_; }
  bool complete() const { return !placePending_ && !dirty_; }
  const LItem* dailyRecord() const;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  LibraryItem* ThumbnailOf(const LibraryFilter::Entry& entry, int& budget);
  void Place();
  void ShowDaily(bool shown);
  void DestroyThumbnails();
  float ScrollY() const;
  void SetScrollY(float y);
  double Now() const;

  LibraryFilter filter_;
  std::vector<engine::Ref<LibraryItem>> levelItems_;
  std::vector<LItem> records_;
  std::unordered_map<std::string, engine::Ref<LibraryItem>> thumbnails_;
  engine::Ref<LibraryItem> daily_;
  std::string dailyName_;
  std::string chip_ = "all";
  std::string search_;
  std::vector<LibraryFilter::Entry> shown_;
  // Thumbnails shown before this Select, to hide those no longer chosen.
  std::vector<engine::Ref<LibraryItem>> placed_;
  bool placePending_ = false;
  bool dirty_ = false;
  float basePaddingBottom_ = -1;
  std::map<std::string, float> scrollBeforeSearch_;
  int restoreFrames_ = 0;
  float restoreY_ = 0;
};

}  // namespace game
