#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/board/bottom_info.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

class NumberButton;
class SnapScrollRect;

// The palette bar under the board: one grid cell per colour number in a horizontally paged scroll
// view, each cell holding a NumberButton; a selection frame marks the selected number.
//
// The bar always rests on whole cells: its pages are the views that start at a cell's edge (one
// page per cell that can stand first on screen), so no page shows half a button at either end.
// A finished number's cell leaves the row and the cells after it close up over CLOSE_UP_TIME.
//
// Scene references are set by the scene builder before the bar is first active. The two templates
// make one object under the given parent and return it; a grid cell gets a GridLayoutGroup and a
// button a NumberButton when the template did not add them. The number button template is called
// once its cell has its size and its layout's cell size, so it may size its parts from them.
class BottomButtons : public engine::Component {
 public:
  using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

  // The scroll view; its object also carries the SnapScrollRect that pages it.
  engine::Ref<engine::ScrollRect> scrollRect;
  Template gridTemplate;
  Template numberButtonTemplate;
  // The selection frame (an image); it lives under this bar while nothing is selected.
  engine::Ref<engine::Image> selectionTr;
  engine::Color selectionBlackColor{0, 0, 0, 1};
  engine::Color selectionWhiteColor{1, 1, 1, 1};

  // Set by the board before LoadButtons: numbers already finished, and the number to select
  // (-1 for none).
  std::vector<int> completeNumers;
  int selectedNumber = -1;

  std::vector<engine::Color> colors;
  // In number order: numButtons[n - 1] has number n.
  std::vector<engine::Ref<NumberButton>> numButtons;

  // Cells on screen at a time, and the cells kept active beside them on either side.
  static constexpr int VISIBLE_CELLS = 6;
  static constexpr int CULL_MARGIN = 1;
  // How long the cells after a finished one take to slide into its place.
  static constexpr float CLOSE_UP_TIME = 0.25f;

  void LoadButtons(const std::vector<engine::Color>& colors, const BottomInfo& info);
  // Selects number buttonIndex + 1: frame onto the button, GameState's selection.
  void SetSelectionPosition(int buttonIndex);
  void HideSelection();
  // A finished number's cell has left the row (hidden, or flying off): the cells after it close
  // up and the pages shrink to the cells left. Called by the number button.
  void RemoveCell(const engine::GameObject* cell);
  bool vertical() const { return vertical_; }
  // Cells still on the row, and where cell `rank` of them rests (content units from the row's start).
  int CellsOnBar() const { return static_cast<int>(order_.size()); }
  float RestX(int rank) const { return cellWidth_ * static_cast<float>(rank); }
  // Empties the bar (the board's reset).
  void ResetVariables();

  // Luma below 0.5.
  static bool IsDark(engine::Color c);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  SnapScrollRect* Snap() const;
  // Destroys every cell this bar made, on the bar or flown off it.
  void ClearCells();

  // Keeps only the cells in view (and CULL_MARGIN beside them) active, so what the bar costs a
  // frame does not grow with the number of colours. `all`: every cell, as after a load.
  void UpdateVisibleCells(bool all);
  // Content size and snap pages for the cells on the row; the view stays on a whole cell.
  void FitPages(int removedRank);
  void StepCloseUp();
  // A cell's place along the row (or down the column), in content units from its start.
  void PlaceAt(engine::GameObject& cell, float along) const;
  float PlacedAt(engine::GameObject& cell) const;

  std::vector<engine::Ref<engine::GameObject>> grids_;
  // The cells on the row, as indexes into grids_, left to right.
  std::vector<int> order_;
  // Cells sliding to their new place after a close-up: where from, over the time left.
  struct Slide {
    int grid;
    float fromX;
  };
  std::vector<Slide> slides_;
  float slideTime_ = 0;
  float rowHeight_ = 0;
  bool loading_ = false;
  bool vertical_ = false;
  // Cells this bar switched off for being out of view (not finished or flown ones).
  std::vector<bool> culled_;
  float cellWidth_ = 0;
  int windowFirst_ = 0;
};

}  // namespace game
