/*
 * Fills the library grid with the thumbnails that the chosen chip and the search text let through,
 * level pictures and catalogue pictures alike. Changes to the data set dirty_, and the next Update
 * runs Rebuild, which asks the filter for the entries and calls Place to order them in the grid.
 * Catalogue thumbnails are created a few per frame, so Place repeats on later updates until none
 * is left to make. LateUpdate then puts the scroll position back after a chip or search change.
 */
#include "game/library/library_browser.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/library/daily_picture.h"
#include "game/library/library_item.h"
#include "game/library/picture_categories.h"

namespace game {
namespace {

// Both images are needed before a thumbnail may enter the grid.
bool Ready(const LibraryItem& item) {
  return item.colorImage && item.grayImage;
}

void Hide(const engine::Ref<LibraryItem>& ref) {
  if (LibraryItem* item = ref.get(); item && item->gameObject().activeSelf())
    item->gameObject().SetActive(false);
}

void Destroy(engine::Scene& scene, const engine::Ref<LibraryItem>& ref) {
  if (LibraryItem* item = ref.get()) {
    item->gameObject().SetActive(false);
    scene.Destroy(item->gameObject());
  }
}

}  // namespace

void LibraryBrowser::SetLevel(std::vector<engine::Ref<LibraryItem>> items, std::vector<std::string> names) {
  levelItems_ = std::move(items);
  // Makes names and items equally long, so an index from the filter fits both: missing names
  // become empty, surplus ones are dropped.
  names.resize(levelItems_.size());
  filter_.SetLevel(std::move(names));
  dirty_ = true;
}

void LibraryBrowser::SetRecords(std::vector<LItem> records) {
  // The old thumbnails go first: they are found by item name, so a new record with the same name
  // would otherwise get the old one's images.
  DestroyThumbnails();
  records_ = std::move(records);
  filter_.SetRecords(records_);
  dirty_ = true;
}

void LibraryBrowser::AddRecords(std::vector<LItem> records) {
  if (records.empty()) return;
  // The filter reads the records before the loop below moves their strings out.
  filter_.AddRecords(records);
  for (LItem& record : records) records_.push_back(std::move(record));
  dirty_ = true;
}

void LibraryBrowser::DestroyThumbnails() {
  for (auto& [name, ref] : thumbnails_) Destroy(scene(), ref);
  thumbnails_.clear();
  Destroy(scene(), daily_);
  daily_.reset();
  dailyName_.clear();
  // placed_ also holds references to the thumbnails just destroyed; the level's own stay in the
  // list.
  std::erase_if(placed_,
                [](const engine::Ref<LibraryItem>& ref) { return !ref.get() || ref->IsDestroyed(); });
}

void LibraryBrowser::SelectChip(std::string key) {
  if (key == chip_) return;
  chip_ = std::move(key);
  if (showChip) showChip(chip_);
  Rebuild();
  // Another chip starts at its top.
  restoreY_ = 0;
  // The position is written in two consecutive LateUpdate calls, so it is applied again after the
  // next frame's Update may have placed more thumbnails.
  restoreFrames_ = 2;
}

void LibraryBrowser::SetSearch(std::string text) {
  if (text == search_) return;
  const bool wasSearching = !LibraryFilter::Fold(search_).empty();
  const bool searching = !LibraryFilter::Fold(text).empty();
  // Saved only when a search begins, per chip: going from "" to "c" stores the position, "c" to
  // "ca" leaves it alone, and clearing the text returns to it. Text that folds to nothing does not
  // count as a search.
  if (!wasSearching && searching) scrollBeforeSearch_[chip_] = ScrollY();
  search_ = std::move(text);
  Rebuild();
  if (searching) {
    restoreY_ = 0;
  } else {
    auto it = scrollBeforeSearch_.find(chip_);
    restoreY_ = it == scrollBeforeSearch_.end() ? 0 : it->second;
  }
  restoreFrames_ = 2;
}

void LibraryBrowser::Rebuild() {
  shown_ = filter_.Select(chip_, search_);
  dirty_ = false;
  Place();
}

void LibraryBrowser::Update() {
  if (dirty_) {
    Rebuild();
  } else if (placePending_) {
    Place();
  }
}

void LibraryBrowser::LateUpdate() {
  if (restoreFrames_ <= 0) return;
  --restoreFrames_;
  SetScrollY(restoreY_);
}

// Returns null for an entry that has no thumbnail yet, which Place counts as still to be made. A
// thumbnail already created is found by name and costs no budget; a creation attempt costs one,
// even when it yields nothing.
LibraryItem* LibraryBrowser::ThumbnailOf(const LibraryFilter::Entry& entry, int& budget) {
  if (!entry.catalogue) return entry.index < levelItems_.size() ? levelItems_[entry.index].get() : nullptr;
  if (entry.index >= records_.size()) return nullptr;
  const LItem& record = records_[entry.index];
  if (auto it = thumbnails_.find(record.itemName); it != thumbnails_.end()) return it->second.get();
  if (budget <= 0 || !makeThumbnail) return nullptr;
  --budget;
  // The callback may run after the browser is gone, so it holds a reference to look up instead of
  // `this`. It only sets dirty_, leaving the rebuild to the next Update.
  engine::Ref<LibraryBrowser> self(*this);
  LibraryItem* item = makeThumbnail(record, "LibraryItem_" + record.itemName, [self] {
    if (LibraryBrowser* browser = self.get()) browser->dirty_ = true;
  });
  if (item) thumbnails_.emplace(record.itemName, engine::Ref<LibraryItem>(*item));
  return item;
}

const LItem* LibraryBrowser::dailyRecord() const {
  // Guards the index below, since an empty list has no picture of the day.
  if (records_.empty()) return nullptr;
  return &records_[DailyPicture::IndexFor(DailyPicture::DayOf(Now()), records_.size())];
}

double LibraryBrowser::Now() const {
  return now ? now() : scene().wallClock().NowLocalSeconds();
}

// Creates the day's card once per record name and keeps it while hidden, so returning to the full
// list on the same day reuses it. A card whose images are not ready stays out of sight until its
// callback triggers a rebuild.
void LibraryBrowser::ShowDaily(bool shown) {
  engine::GameObject* g = grid ? &grid->gameObject() : nullptr;
  const LItem* record = shown ? dailyRecord() : nullptr;
  if (record && record->itemName != dailyName_ && makeThumbnail) {
    // A new day: the card of the day before goes.
    Destroy(scene(), daily_);
    engine::Ref<LibraryBrowser> self(*this);
    LibraryItem* item = makeThumbnail(*record, std::string(DAILY_OBJECT), [self] {
      if (LibraryBrowser* browser = self.get()) browser->dirty_ = true;
    });
    daily_ = item ? engine::Ref<LibraryItem>(*item) : engine::Ref<LibraryItem>();
    // Remembered even when no card came back, so the creation is not tried again at each placing.
    dailyName_ = record->itemName;
    if (item && dressDaily) dressDaily(*item);
  }
  LibraryItem* daily = daily_.get();
  if (!daily || !g) return;
  engine::GameObject& o = daily->gameObject();
  if (record && Ready(*daily)) {
    if (o.parent() != g) o.SetParent(g, false);
    if (!o.activeSelf()) o.SetActive(true);
    if (g->children().empty() || g->children().front().get() != &o) o.SetAsFirstSibling();
  } else if (o.parent() == g) {
    o.SetActive(false);
  }
}

void LibraryBrowser::Place() {
  engine::GameObject* g = grid ? &grid->gameObject() : nullptr;
  if (!g) return;
  const bool dailyShown = chip_ == PictureCategories::ALL && LibraryFilter::Fold(search_).empty();
  // The card must be settled before the loop, because it takes the first place and shifts the
  // others to start at 1.
  ShowDaily(dailyShown);
  int position = 0;
  if (LibraryItem* daily = daily_.get();
      daily && daily->gameObject().parent() == g && daily->gameObject().activeSelf())
    position = 1;

  // Shared by all entries of this pass, which limits how many thumbnails one frame creates.
  int budget = CREATE_PER_FRAME;
  std::size_t notMade = 0;
  std::vector<engine::Ref<LibraryItem>> nowPlaced;
  std::unordered_set<const engine::GameObject*> placedObjects;
  nowPlaced.reserve(shown_.size());
  for (const LibraryFilter::Entry& entry : shown_) {
    LibraryItem* item = ThumbnailOf(entry, budget);
    if (!item) {
      ++notMade;
      continue;
    }
    // A catalogue picture whose images are not in yet waits outside the grid.
    if (!Ready(*item)) continue;
    engine::GameObject& o = item->gameObject();
    if (o.parent() != g) o.SetParent(g, false);
    if (!o.activeSelf()) o.SetActive(true);
    const auto& children = g->children();
    // Moves the object only when it is not already at its place, so an unchanged grid is left
    // alone.
    if (static_cast<std::size_t>(position) >= children.size() ||
        children[static_cast<std::size_t>(position)].get() != &o)
      o.SetSiblingIndex(position);
    ++position;
    nowPlaced.emplace_back(*item);
    placedObjects.insert(&o);
  }
  for (const auto& ref : placed_)
    if (LibraryItem* item = ref.get(); item && !placedObjects.contains(&item->gameObject())) Hide(ref);
  // Level thumbnails start in the grid: those the filter leaves out are hidden too.
  for (const auto& ref : levelItems_)
    if (LibraryItem* item = ref.get(); item && !placedObjects.contains(&item->gameObject())) Hide(ref);
  placed_ = std::move(nowPlaced);
  // Update calls Place again while this is set, each time with a fresh budget.
  placePending_ = notMade > 0;

  // Rows still to come keep their room, so the scroll view's extent (and a kept position) holds.
  if (basePaddingBottom_ < 0) basePaddingBottom_ = grid->padding.bottom;
  const int columns = std::max(1, grid->columns);
  // Rounds up to whole rows: 7 missing thumbnails in 3 columns give (7 + 2) / 3 = 3 rows.
  const auto rows = static_cast<float>((notMade + static_cast<std::size_t>(columns) - 1) /
                                       static_cast<std::size_t>(columns));
  grid->padding.bottom = basePaddingBottom_ + rows * (grid->cellSize.y + grid->spacing.y);
}

float LibraryBrowser::ScrollY() const {
  engine::RectTransform* rect = content.get();
  return rect ? rect->anchoredPosition().y : 0;
}

void LibraryBrowser::SetScrollY(float y) {
  engine::RectTransform* rect = content.get();
  if (!rect) return;
  rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  // Stops any scrolling still under way, which would carry the content off the position just set.
  if (engine::GameObject* view = rect->gameObject().parent())
    if (auto* scroll = view->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

}  // namespace game
