#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct SliderTest : UiFixture {
  SliderTest() {
    // A bar 400 x 40 units at the bottom-left corner, its fill a child.
    RectTransform& rt = Ui("Bar", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 40});
    rt.gameObject().AddComponent<Image>();
    fill = &Ui("Fill", &rt.gameObject());
    fill->gameObject().AddComponent<Image>();
    slider = &rt.gameObject().AddComponent<Slider>();
    slider->fillRect = *fill;
  }
  RectTransform* fill = nullptr;
  Slider* slider = nullptr;
};

TEST_F(SliderTest, TheFillCoversTheValueShareAndValuesStayInRange) {
  slider->SetMaxValue(120);
  int notices = 0;
  slider->onValueChanged.AddListener([&](float) { ++notices; });
  struct Case {
    float set, value, fillWidth;
  } cases[] = {{20, 20, 400 * 20 / 120.0f}, {121, 120, 400}, {-5, 0, 0}, {60, 60, 200}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    canvas->ForceUpdate();
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    EXPECT_NEAR(fill->size().x, c.fillWidth, 0.01f) << c.set;
    EXPECT_NEAR(fill->ScreenRect().x, 0, 0.01f);
  }
  EXPECT_EQ(notices, 4);
  slider->SetValueWithoutNotify(10);
  EXPECT_EQ(notices, 4);
  // A range that shrinks below the value pulls the value in.
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(SliderTest, AnInteractiveBarFollowsThePointerAndADisplayBarLetsTheDragThrough) {
  slider->SetMaxValue(100);
  canvas->ForceUpdate();
  // The bar spans 0..600 pixels across at the bottom of the 1920-pixel screen.
  input->InjectPointerDown({150, 1900});
  Frame();
  EXPECT_NEAR(slider->value(), 25, 0.01f);
  input->InjectPointerMove({450, 1900});
  Frame();
  EXPECT_NEAR(slider->value(), 75, 0.01f);
  input->InjectPointerUp({450, 1900});
  Frame();

  // The same bar, display only, inside a scroll view: the drag scrolls the view.
  slider->interactable = false;
  RectTransform& view = Ui("View", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  view.gameObject().AddComponent<Image>();
  view.gameObject().SetSiblingIndex(0);  // behind the bar
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = Ui("Content", &view.gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {5000, 0});
  scroll.content = content;
  slider->gameObject().SetParent(&content.gameObject(), false);
  Frame();
  input->InjectPointerDown({150, 1900});
  Frame();
  input->InjectPointerMove({120, 1900});
  Frame();
  input->InjectPointerMove({0, 1900});
  Frame();
  EXPECT_NEAR(slider->value(), 75, 0.01f);
  EXPECT_TRUE(scroll.isDragging());
  EXPECT_NEAR(content.anchoredPosition().x, -80, 0.01f);
}

TEST_F(SliderTest, TheCanvasWithTheHigherSortingOrderTakesThePressFirst) {
  Canvas& popup = scene.CreateObject("Popup").AddComponent<Canvas>();
  popup.sortingOrder = 10;
  GameObject& cover = scene.CreateObject("Cover", &popup.gameObject());
  cover.AddComponent<RectTransform>().SetStretch();
  Graphic& coverImage = cover.AddComponent<Image>();
  Frame();
  EXPECT_EQ(events->Raycast({150, 1900}), &coverImage);
  popup.sortingOrder = -1;
  EXPECT_EQ(&events->Raycast({150, 1900})->gameObject(),
            &slider->gameObject());  // the empty fill has no area
}

}  // namespace
}  // namespace engine
