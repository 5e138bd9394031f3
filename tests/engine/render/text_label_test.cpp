#include "engine/render/text_label.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label_group.h"
#include "render_fixture.h"

namespace engine::testing_render {
namespace {

struct TextLabelTest : RenderFixture {
  TextLabelTest() : font(LoadFont()) {}

  TextLabel& MakeLabel(GameObject* parent, Vec3 position, const std::string& text, float height = 0.1f) {
    GameObject& o = scene.CreateObject("Label " + text, parent);
    o.transform().SetLocalPosition(position);
    auto& label = o.AddComponent<TextLabel>();
    label.SetFont(font);
    label.SetText(text);
    label.SetCharacterHeight(height);
    return label;
  }

  // A 100 x 100 grid of two-digit labels one unit apart, under a group, like a board's tile numbers.
  TextLabelGroup& MakeGrid() {
    GameObject& board = scene.CreateObject("Board");
    auto& group = board.AddComponent<TextLabelGroup>();
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 100; ++y) MakeLabel(&board, {x + 0.5f, y + 0.5f, 0}, "12", 0.4f);
    return group;
  }

  std::shared_ptr<Font> font;
};

TEST_F(TextLabelTest, TextDrawsInsideTheRectangleItsBoundsPredict) {
  ASSERT_TRUE(font);
  TextLabel& label = MakeLabel(nullptr, {0.2f, -0.3f, 0}, "88", 0.5f);
  label.color = Color{1, 1, 0, 1};
  auto image = Frame();
  Rect bounds;
  label.WorldBounds(bounds);
  // Centred on the object, no taller than a line.
  EXPECT_NEAR(bounds.center().x, 0.2f, 0.03f);
  EXPECT_NEAR(bounds.center().y, -0.3f, 0.01f);
  EXPECT_LE(bounds.height, 0.5f);
  Vec2 topLeft = camera->WorldToScreen({bounds.x, bounds.yMax(), 0});
  Vec2 bottomRight = camera->WorldToScreen({bounds.xMax(), bounds.y, 0});

  int inside = 0, outside = 0;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      Color c = At(*image, x, y);
      if (c.r + c.g + c.b < 0.05f) continue;
      EXPECT_NEAR(c.b, 0.0f, 0.02f);  // the label's yellow, never white
      bool in = x >= topLeft.x - 1 && x <= bottomRight.x + 1 && y >= topLeft.y - 1 && y <= bottomRight.y + 1;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(renderer().lastFrameStats().glyphQuads, 2);
}

TEST_F(TextLabelTest, LabelsOfOneFontAndOrderShareOneGeometryCall) {
  for (int i = 0; i < 5; ++i) MakeLabel(nullptr, {-0.8f + 0.4f * i, 0, 0}, std::to_string(i + 1));
  MakeLabel(nullptr, {0, 0.5f, 0}, "7").sortingOrder = 3;
  Frame();
  const RenderStats& stats = renderer().lastFrameStats();
  EXPECT_EQ(stats.labelsDrawn, 6);
  EXPECT_EQ(stats.glyphQuads, 6);
  EXPECT_EQ(stats.geometryCalls, 2);
}

TEST_F(TextLabelTest, LabelBatchesTakeTheirPlaceInTheDrawingOrder) {
  ASSERT_TRUE(font);
  auto& cover = scene.CreateObject("Cover").AddComponent<MeshRenderer>();
  cover.mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  cover.mesh->SetTriangles({0, 3, 1, 3, 2, 1});
  cover.mesh->SetColors(std::vector<Color>(4, Color{0, 0, 1, 1}));
  cover.sortingOrder = 1;
  TextLabel& label = MakeLabel(nullptr, {0, 0, 0}, "8", 1.0f);
  auto redPixels = [&] {
    auto image = Frame();
    int n = 0;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) n += At(*image, x, y).r > 0.5f;
    return n;
  };
  label.color = Color{1, 0, 0, 1};
  label.sortingOrder = 0;
  EXPECT_EQ(redPixels(), 0);  // under the cover
  label.sortingOrder = 2;
  EXPECT_GT(redPixels(), 100);
  // Same order: the batch goes after the meshes it ties with.
  label.sortingOrder = 1;
  EXPECT_GT(redPixels(), 100);
}

TEST_F(TextLabelTest, OnlyLabelsInViewAreVisitedUnderAGroup) {
  ASSERT_TRUE(font);
  TextLabelGroup& group = MakeGrid();
  // The view is world -1 .. 1: only the label at (0.5, 0.5) is in it.
  Frame();
  RenderStats stats = renderer().lastFrameStats();
  EXPECT_EQ(stats.labelsDrawn, 1);
  EXPECT_EQ(stats.glyphQuads, 2);
  EXPECT_LT(stats.labelsVisited, 100);
  EXPECT_EQ(stats.geometryCalls, 1);
  EXPECT_EQ(group.labelCount(), 10000u);
  EXPECT_LE(renderer().registeredCount(), 2u);  // the group (and nothing per label)

  // Moving the camera over the middle of the grid: 2 x 2 units hold four labels.
  camera->transform().SetLocalPosition({50, 50, -10});
  Frame();
  stats = renderer().lastFrameStats();
  EXPECT_EQ(stats.labelsDrawn, 4);
  EXPECT_LT(stats.labelsVisited, 100);

  // Zoomed out over everything, every label is drawn, still in one call.
  camera->orthographicSize = 60;
  Frame();
  stats = renderer().lastFrameStats();
  EXPECT_EQ(stats.labelsDrawn, 10000);
  EXPECT_EQ(stats.glyphQuads, 20000);
  EXPECT_EQ(stats.geometryCalls, 1);
  EXPECT_EQ(group.rebuildCount(), 1);
}

TEST_F(TextLabelTest, GroupIndexIsRebuiltLazilyAndMovingTheGroupCostsNothing) {
  ASSERT_TRUE(font);
  TextLabelGroup& group = MakeGrid();
  Frame();
  EXPECT_EQ(group.rebuildCount(), 1);

  // Moving the group brings other labels into view without a rebuild.
  group.transform().SetLocalPosition({-10, -20, 0});
  // The camera at the origin now looks at group-local 9 .. 11 x 19 .. 21: four labels.
  Frame();
  EXPECT_EQ(group.rebuildCount(), 1);
  EXPECT_EQ(renderer().lastFrameStats().labelsDrawn, 4);

  // Switching many labels off and on rebuilds once, at the next draw.
  std::vector<TextLabel*> labels;
  group.gameObject().GetComponentsInChildren<TextLabel>(labels);
  for (TextLabel* l : labels) l->SetEnabled(false);
  for (TextLabel* l : labels) l->SetEnabled(true);
  EXPECT_EQ(group.rebuildCount(), 1);
  labels[0]->SetEnabled(false);
  Frame();
  EXPECT_EQ(group.rebuildCount(), 2);
  EXPECT_EQ(group.labelCount(), 9999u);

  // A label moved inside the group is found at its new place once the caller marks the group.
  TextLabel* moved = labels[5000];
  moved->transform().SetLocalPosition({10.2f, 20.2f, 0});
  group.MarkDirty();
  Frame();
  EXPECT_EQ(renderer().lastFrameStats().labelsDrawn, 5);
}

TEST_F(TextLabelTest, PooledLabelsEnabledElsewhereJoinTheirGroupWhenMovedUnderIt) {
  ASSERT_TRUE(font);
  GameObject& pool = scene.CreateObject("Pool");
  GameObject& board = scene.CreateObject("Board");
  auto& group = board.AddComponent<TextLabelGroup>();
  std::vector<TextLabel*> labels;
  for (int i = 0; i < 50; ++i) labels.push_back(&MakeLabel(&pool, {0, 0, 0}, "3"));
  EXPECT_EQ(renderer().registeredCount(), 51u);
  // Taken from the pool: shown while still under the pool, then moved under the board and placed.
  for (int i = 0; i < 50; ++i) {
    labels[i]->gameObject().SetParent(&board, false);
    labels[i]->transform().SetLocalPosition({i * 0.1f - 2.45f, 0, 0});
  }
  Frame();
  EXPECT_EQ(group.labelCount(), 50u);
  EXPECT_EQ(renderer().registeredCount(), 1u);
  EXPECT_EQ(renderer().lastFrameStats().labelsDrawn, 20);  // x within -1 .. 1

  // Back to the pool (hidden first, as the pool does): out of the group and off screen.
  for (TextLabel* l : labels) {
    l->gameObject().SetActive(false);
    l->gameObject().SetParent(&pool, false);
  }
  Frame();
  EXPECT_EQ(group.labelCount(), 0u);
  EXPECT_EQ(renderer().lastFrameStats().labelsDrawn, 0);

  // Destroying the group hands its labels back to the plain scan.
  for (TextLabel* l : labels) {
    l->gameObject().SetParent(&board, false);
    l->gameObject().SetActive(true);
  }
  Frame();
  EXPECT_EQ(group.labelCount(), 50u);
  scene.Destroy(group);
  scene.EndFrame();
  Frame();
  EXPECT_EQ(renderer().lastFrameStats().labelsDrawn, 20);
}

TEST_F(TextLabelTest, MissingCharactersShowAsABoxAndFadesApply) {
  ASSERT_TRUE(font);
  TextLabel& label = MakeLabel(nullptr, {0, 0, 0}, "\xD0\x96", 1.0f);  // a Cyrillic letter this font lacks
  auto image = Frame();
  EXPECT_EQ(renderer().lastFrameStats().glyphQuads, 1);
  int lit = 0;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) lit += At(*image, x, y).r > 0.5f;
  EXPECT_GT(lit, 100);

  label.SetText("8");
  label.SetAlpha(0);
  image = Frame();
  lit = 0;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) lit += At(*image, x, y).r > 0.01f;
  EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace engine::testing_render
