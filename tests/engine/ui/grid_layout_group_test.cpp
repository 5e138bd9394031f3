#include "engine/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using GridLayoutGroupTest = UiFixture;

TEST_F(GridLayoutGroupTest, PlacesChildrenRowByRowFromTheUpperLeft) {
  // A 700-unit-wide panel whose top-left corner is at the canvas's top-left.
  RectTransform& panel = Ui("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {700, 600});
  auto& grid = panel.gameObject().AddComponent<GridLayoutGroup>();
  grid.columns = 3;
  grid.cellSize = {200, 150};
  grid.spacing = {10, 20};
  grid.padding = {15, 0, 25, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Ui("Cell" + std::to_string(i), &panel.gameObject()));
  cells[1]->SetPivot({0, 1});  // the pivot is the child's own: the cell stays where it is
  canvas->ForceUpdate();

  // Cell rectangles in canvas units from the canvas's top-left (x right, y down).
  struct Expect {
    float left, top;
  } expect[] = {{15, 25}, {225, 25}, {435, 25}, {15, 195}, {225, 195}};
  float unit = canvas->unitPixels();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ExpectRectNear(cells[static_cast<size_t>(i)]->ScreenRect(),
                   {expect[i].left * unit, expect[i].top * unit, 200 * unit, 150 * unit});
  }
  EXPECT_EQ(grid.PreferredSize(panel), (Vec2{15 + 3 * 200 + 2 * 10, 25 + 2 * 150 + 20}));

  // An inactive child leaves no gap.
  cells[0]->gameObject().SetActive(false);
  canvas->ForceUpdate();
  ExpectRectNear(cells[1]->ScreenRect(), {15 * unit, 25 * unit, 200 * unit, 150 * unit});
}

TEST_F(GridLayoutGroupTest, AContentSizeFitterGrowsTheContentWithItsRows) {
  RectTransform& content = Ui("Content", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid.columns = 2;
  grid.cellSize = {300, 300};
  grid.spacing = {0, 10};
  content.gameObject().AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 7; ++i) Ui("Item" + std::to_string(i), &content.gameObject());
  canvas->ForceUpdate();
  EXPECT_FLOAT_EQ(content.size().y, 4 * 300 + 3 * 10);
  EXPECT_FLOAT_EQ(content.size().x, canvas->size().x);  // the width still follows the stretch
}

}  // namespace
}  // namespace engine
