#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A 600 x 200 viewport at the canvas centre with a horizontal content 1800 units wide, anchored
// and pivoted at its left edge: 1200 units of it are hidden.
struct ScrollRectTest : UiFixture {
  ScrollRectTest() {
    view = &Ui("View", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
    view->gameObject().AddComponent<Image>();
    scroll = &view->gameObject().AddComponent<ScrollRect>();
    content = &Ui("Content", &view->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1800, 0});
    scroll->content = *content;
    scroll->vertical = false;
    canvas->ForceUpdate();
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheHiddenPartOfTheContent) {
  struct Case {
    float contentX, normalized;
  } cases[] = {{0, 0}, {-600, 0.5f}, {-1200, 1}, {-300, 0.25f}, {150, -0.125f}};
  for (const Case& c : cases) {
    content->SetAnchoredPosition({c.contentX, 0});
    EXPECT_NEAR(scroll->normalizedPosition().x, c.normalized, 1e-5f) << c.contentX;
  }
  for (const Case& c : cases) {
    scroll->SetHorizontalNormalizedPosition(c.normalized);
    EXPECT_NEAR(content->anchoredPosition().x, c.contentX, 0.01f) << c.normalized;
  }
  // Content narrower than the view: pinned to its pivot's side; 0 unless pushed left of it.
  content->SetSizeDelta({400, 0});
  content->SetAnchoredPosition({0, 0});
  EXPECT_EQ(scroll->normalizedPosition().x, 0);
  content->SetAnchoredPosition({-10, 0});
  EXPECT_EQ(scroll->normalizedPosition().x, 1);
}

TEST_F(ScrollRectTest, ReleasedPastTheEdgeItSpringsBackAndAFlingCoasts) {
  int changes = 0;
  scroll->onValueChanged.AddListener([&](Vec2) { ++changes; });
  // Pulled 100 units right of its left edge and let go: back to 0 in well under a second.
  content->SetAnchoredPosition({100, 0});
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);
  EXPECT_GT(changes, 0);

  // Flung left at 1000 units/s: it glides, slowing by the deceleration rate per second.
  content->SetAnchoredPosition({0, 0});
  scroll->SetVelocity({-1000, 0});
  Frame();
  float afterOne = content->anchoredPosition().x;
  EXPECT_LT(afterOne, 0);
  Frames(59);
  float v = scroll->velocity().x;
  EXPECT_NEAR(v, -1000 * std::pow(0.135f, 1.0f), 20);
  EXPECT_LT(content->anchoredPosition().x, -300);

  // A clamped view never leaves its bounds.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVelocity({-50000, 0});
  Frames(30);
  EXPECT_NEAR(content->anchoredPosition().x, -1200, 0.01f);
}

TEST_F(ScrollRectTest, DraggingPastTheEdgeGivesWayLessAndLess) {
  Vec2 centre{540, 960};
  input->InjectPointerDown(centre);
  Frame();
  input->InjectPointerMove(centre + Vec2{30, 0});
  Frame();
  // 300 pixels = 200 units to the right past the left edge: an elastic view follows less.
  input->InjectPointerMove(centre + Vec2{330, 0});
  Frame();
  float x = content->anchoredPosition().x;
  EXPECT_NEAR(x, 600 * (1 - 1 / (200 * 0.55f / 600 + 1)), 0.01f);
  EXPECT_LT(x, 200);
  EXPECT_GT(x, 0);
  input->InjectPointerUp(centre + Vec2{330, 0});
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointer) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  content->SetAnchoredPosition({-600, 0});
  input->InjectWheel({540, 960}, -2);  // towards the user: further along
  Frame();
  EXPECT_NEAR(content->anchoredPosition().x, -600 - 2 * scroll->scrollSensitivity, 0.01f);
  input->InjectWheel({10, 10}, -2);  // not over the view
  Frame();
  EXPECT_NEAR(content->anchoredPosition().x, -600 - 2 * scroll->scrollSensitivity, 0.01f);
}

}  // namespace
}  // namespace engine
