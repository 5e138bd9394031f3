#include "game/board/palette/bottom_buttons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/board/palette/number_button.h"
#include "game/core/game_state.h"
#include "game/shell/snap_scroll_rect.h"

namespace game {

bool BottomButtons::IsDark(engine::Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.5f;
}

SnapScrollRect* BottomButtons::Snap() const {
  engine::ScrollRect* scroll = scrollRect.get();
  return scroll ? scroll->gameObject().GetComponent<SnapScrollRect>() : nullptr;
}

void BottomButtons::OnEnable() {
  engine::Image* frame = selectionTr.get();
  if (!frame) return;
  frame->transform().SetLocalRotation(0);
  // A frame left from an earlier picture goes; one that a load in this same activation has just
  // put on a button of this bar stays (the board may load the bar before the bar's own activation).
  engine::GameObject* holder = frame->gameObject().parent();
  bool marksLoadedButton =
      std::any_of(numButtons.begin(), numButtons.end(),
                  [holder](const engine::Ref<NumberButton>& b) { return &b->gameObject() == holder; });
  if (!marksLoadedButton) HideSelection();
}

void BottomButtons::LoadButtons(const std::vector<engine::Color>& newColors, const BottomInfo& info) {
  // A bar loaded twice without a reset would stack a second row of cells over the first.
  if (!grids_.empty()) ClearCells();
  colors = newColors;
  numButtons.clear();

  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content) {
    engine::Log::Error("BottomButtons: no scroll view content; the palette stays empty");
    return;
  }
  float height = info.cellSize * static_cast<float>(info.row);
  vertical_ = info.vertical;
  // A row along the bottom, or (landscape) a column at the side paged up and down; the content
  // starts at the row's left end or the column's top.
  scroll->horizontal = !vertical_;
  scroll->vertical = vertical_;
  engine::RectTransform::Of(scroll->gameObject())
      .SetSize(vertical_ ? engine::Vec2{height, VISIBLE_CELLS * info.width}
                         : engine::Vec2{VISIBLE_CELLS * info.width, height});
  if (vertical_) {
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
  } else {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
  }
  content->SetAnchoredPosition({0, 0});
  if (engine::Image* frame = selectionTr.get())
    frame->rectTransform().SetSize({info.cellSize, info.cellSize});
  cellWidth_ = info.width;
  rowHeight_ = height;
  order_.clear();
  slides_.clear();

  if (!gridTemplate || !numberButtonTemplate) {
    engine::Log::Error("BottomButtons: no grid or number button template; the palette stays empty");
    FitPages(-1);
    return;
  }
  loading_ = true;
  std::size_t k = 0;
  for (int i = 0; i < info.numGrids; ++i) {
    engine::GameObject& cell = gridTemplate(content->gameObject());
    cell.SetName("Grid_" + std::to_string(i));
    grids_.emplace_back(&cell);
    order_.push_back(i);
    cell.transform().SetLocalScale({1, 1, 1});
    // Cells stand side by side from the content's left edge, placed by rank on the row (here
    // rather than by a layout, so that the close-up after a finished number can glide).
    auto& cellRect = engine::RectTransform::Of(cell);
    cellRect.SetAnchors(vertical_ ? engine::Vec2{0.5f, 1} : engine::Vec2{0, 0.5f},
                        vertical_ ? engine::Vec2{0.5f, 1} : engine::Vec2{0, 0.5f});
    cellRect.SetPivot(vertical_ ? engine::Vec2{0.5f, 1} : engine::Vec2{0, 0.5f});
    cellRect.SetSize(vertical_ ? engine::Vec2{height, info.width} : engine::Vec2{info.width, height});
    PlaceAt(cell, RestX(static_cast<int>(order_.size()) - 1));
    auto* grid = cell.GetComponent<engine::GridLayoutGroup>();
    if (!grid) grid = &cell.AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {info.cellSize, info.cellSize};
    grid->columns = std::max(1, info.column);

    for (int place = 0; place < info.column * info.row && k < colors.size(); ++place, ++k) {
      engine::GameObject& object = numberButtonTemplate(cell);
      int number = static_cast<int>(k) + 1;
      object.SetName("NumberButton_" + std::to_string(number));
      object.transform().SetLocalScale({1, 1, 1});
      auto* button = object.GetComponent<NumberButton>();
      if (!button) button = &object.AddComponent<NumberButton>();
      button->SetColor(colors[k], &cell);
      button->bottomButtons = this;
      button->number = number;
      button->isComplete =
          std::find(completeNumers.begin(), completeNumers.end(), number) != completeNumers.end();
      button->Fill();
      numButtons.push_back(button);
    }
  }

  loading_ = false;
  FitPages(-1);
  if (SnapScrollRect* snap = Snap()) snap->SetPage(0);

  if (selectedNumber != -1) SetSelectionPosition(selectedNumber - 1);
  culled_.assign(grids_.size(), false);
  UpdateVisibleCells(true);
}

void BottomButtons::Update() {
  StepCloseUp();
  UpdateVisibleCells(false);
}

// One page per cell that can stand first on screen: with n cells and six in view, pages 0 .. n - 6
// start the view at cell 0 .. n - 6, so the normalised point of page i is i cells exactly.
void BottomButtons::FitPages(int removedRank) {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content) return;
  const int cells = CellsOnBar();
  const float length = cellWidth_ * static_cast<float>(cells);
  content->SetSize(vertical_ ? engine::Vec2{rowHeight_, length} : engine::Vec2{length, rowHeight_});
  SnapScrollRect* snap = Snap();
  if (!snap) return;
  const int pages = cells == 0 ? 0 : std::max(1, cells - VISIBLE_CELLS + 1);
  const int page = snap->index;
  snap->InitPoints(pages);
  // A column's first page is its top, where a vertical view's normalised position is 1.
  if (vertical_)
    for (float& point : snap->points) point = 1 - point;
  if (removedRank < 0 || pages == 0) return;
  if (removedRank < page) {
    // A cell left of the view went: the view steps back with the row, so what is on screen stays.
    snap->SetPage(page - 1);
  } else if (page > pages - 1) {
    // The row got shorter than the view's page: it glides back to the new last page.
    snap->MoveToPage(pages - 1);
  } else {
    snap->SetPage(page);
  }
}

void BottomButtons::PlaceAt(engine::GameObject& cell, float along) const {
  engine::RectTransform::Of(cell).SetAnchoredPosition(vertical_ ? engine::Vec2{0, -along}
                                                                : engine::Vec2{along, 0});
}

float BottomButtons::PlacedAt(engine::GameObject& cell) const {
  const engine::Vec2 p = engine::RectTransform::Of(cell).anchoredPosition();
  return vertical_ ? -p.y : p.x;
}

void BottomButtons::RemoveCell(const engine::GameObject* cell) {
  auto it = std::find_if(order_.begin(), order_.end(),
                         [&](int grid) { return grids_[static_cast<std::size_t>(grid)].get() == cell; });
  if (it == order_.end()) return;
  const int removedRank = static_cast<int>(it - order_.begin());
  order_.erase(it);
  if (loading_) {
    // Finished before the picture opened: the row is built without it.
    for (std::size_t r = static_cast<std::size_t>(removedRank); r < order_.size(); ++r)
      if (engine::GameObject* next = grids_[static_cast<std::size_t>(order_[r])].get())
        PlaceAt(*next, RestX(static_cast<int>(r)));
    return;
  }
  // The cells after it slide one place left, from wherever they are (an earlier close-up may
  // still be on its way).
  slides_.clear();
  for (std::size_t r = static_cast<std::size_t>(removedRank); r < order_.size(); ++r) {
    const int grid = order_[r];
    if (engine::GameObject* next = grids_[static_cast<std::size_t>(grid)].get())
      slides_.push_back({grid, PlacedAt(*next)});
  }
  slideTime_ = 0;
  FitPages(removedRank);
  StepCloseUp();
}

// Only cells near the view glide; the others take their place at once (nobody sees them).
void BottomButtons::StepCloseUp() {
  if (slides_.empty()) return;
  slideTime_ += scene().time().deltaTime();
  const float t = std::clamp(slideTime_ / CLOSE_UP_TIME, 0.0f, 1.0f);
  // Ease out: quick at first, settling on the cell's edge.
  const float eased = 1 - (1 - t) * (1 - t);
  std::size_t s = 0;
  for (std::size_t r = 0; r < order_.size() && s < slides_.size(); ++r) {
    if (order_[r] != slides_[s].grid) continue;
    engine::GameObject* cell = grids_[static_cast<std::size_t>(slides_[s].grid)].get();
    const float to = RestX(static_cast<int>(r));
    if (cell) {
      PlaceAt(*cell, cell->activeSelf() ? slides_[s].fromX + (to - slides_[s].fromX) * eased : to);
    }
    ++s;
  }
  if (t >= 1) slides_.clear();
}

void BottomButtons::UpdateVisibleCells(bool all) {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content || cellWidth_ <= 0 || grids_.empty()) return;
  // How far along the row the view has scrolled: the content moves left for a row, up for a column.
  const float along = vertical_ ? content->anchoredPosition().y : -content->anchoredPosition().x;
  const int first = static_cast<int>(std::floor(along / cellWidth_)) - CULL_MARGIN;
  // A close-up changes which cell stands at which rank: every cell is looked at again then.
  if (!slides_.empty()) all = true;
  if (!all && first == windowFirst_) return;
  const int span = VISIBLE_CELLS + 2 * CULL_MARGIN;
  const int oldFirst = windowFirst_;
  windowFirst_ = first;
  engine::GameObject* bar = &content->gameObject();
  // Ranks on the row: cell order_[r] stands at rank r.
  auto apply = [&](int r) {
    if (r < 0 || r >= static_cast<int>(order_.size())) return;
    const int i = order_[static_cast<std::size_t>(r)];
    engine::GameObject* cell = grids_[static_cast<std::size_t>(i)].get();
    if (!cell) return;
    const bool inView = r >= first && r < first + span;
    // Finished cells stay hidden and flown ones are no longer the bar's to show.
    if (cell->parent() != bar) {
      culled_[static_cast<std::size_t>(i)] = false;
    } else if (inView && culled_[static_cast<std::size_t>(i)]) {
      culled_[static_cast<std::size_t>(i)] = false;
      cell->SetActive(true);
    } else if (!inView && !culled_[static_cast<std::size_t>(i)] && cell->activeSelf()) {
      culled_[static_cast<std::size_t>(i)] = true;
      cell->SetActive(false);
    }
  };
  if (all) {
    for (int r = 0; r < static_cast<int>(order_.size()); ++r) apply(r);
    return;
  }
  // Only the cells leaving and entering the window change: a page's worth, however long the bar.
  for (int i = oldFirst; i < oldFirst + span; ++i) apply(i);
  for (int i = first; i < first + span; ++i) apply(i);
}

void BottomButtons::SetSelectionPosition(int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex >= static_cast<int>(numButtons.size()) ||
      buttonIndex >= static_cast<int>(colors.size())) {
    engine::Log::Warning("BottomButtons: no palette button " + std::to_string(buttonIndex + 1) +
                         " to select");
    return;
  }
  NumberButton* button = numButtons[static_cast<std::size_t>(buttonIndex)].get();
  if (engine::Image* frame = selectionTr.get()) {
    engine::GameObject& frameObject = frame->gameObject();
    // Under the button, so the frame scrolls with it.
    frameObject.SetParent(&button->gameObject(), false);
    auto& frameRect = frame->rectTransform();
    frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect.SetPivot({0.5f, 0.5f});
    // Centred on the button, whatever pivot the button template has.
    frameRect.SetAnchoredPosition({0, 0});
    frame->color = IsDark(button->color) ? selectionWhiteColor : selectionBlackColor;
    frameObject.SetAsLastSibling();
    frameObject.SetActive(true);
  }
  GameState::selectedNumber = buttonIndex + 1;
  GameState::selectedColor = colors[static_cast<std::size_t>(buttonIndex)];
}

void BottomButtons::HideSelection() {
  engine::Image* frame = selectionTr.get();
  if (!frame) return;
  engine::GameObject& frameObject = frame->gameObject();
  // Back under the bar, so it never goes down with a destroyed or flying cell.
  if (frameObject.parent() != &gameObject()) frameObject.SetParent(&gameObject(), false);
  frameObject.SetActive(false);
  frame->transform().SetLocalRotation(0);
}

void BottomButtons::ResetVariables() {
  HideSelection();
  ClearCells();
  numButtons.clear();
  colors.clear();
}

void BottomButtons::ClearCells() {
  engine::Scene& s = scene();
  engine::ScrollRect* scroll = scrollRect.get();
  if (engine::RectTransform* content = scroll ? scroll->content.get() : nullptr) {
    engine::GameObject& parent = content->gameObject();
    for (int i = parent.childCount() - 1; i >= 0; --i) s.Destroy(*parent.GetChild(i));
  }
  // Cells that flew off the bar are no longer under the content; they go with the bar they
  // belonged to instead of piling up, hidden, picture after picture.
  for (auto& cell : grids_)
    if (engine::GameObject* object = cell.get(); object && !object->IsPendingDestroy()) s.Destroy(*object);
  grids_.clear();
  order_.clear();
  slides_.clear();
  culled_.clear();
  numButtons.clear();
}

}  // namespace game
