#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/box_collider_2d.h"
#include "engine/input/pointer_target.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A world tile: records D(own), O(ver), U(p).
class Tile : public Component, public PointerTarget {
 public:
  void OnPointerDown() override { log += 'D'; }
  void OnPointerOver() override { log += 'O'; }
  void OnPointerUp() override { log += 'U'; }
  std::string log;
};

// An interface object that records every event it gets, one letter each:
// d down, u up, c click, b begin drag, g drag, e end drag.
class Catcher : public Component,
                public PointerDownHandler,
                public PointerUpHandler,
                public PointerClickHandler,
                public BeginDragHandler,
                public DragHandler,
                public EndDragHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { log += 'd'; }
  void OnPointerUp(const PointerEventData&) override { log += 'u'; }
  void OnPointerClick(const PointerEventData&) override { log += 'c'; }
  void OnBeginDrag(const PointerEventData& e) override {
    log += 'b';
    beginAt = e.position;
  }
  void OnDrag(const PointerEventData&) override { log += 'g'; }
  void OnEndDrag(const PointerEventData&) override { log += 'e'; }
  std::string log;
  Vec2 beginAt;
};

struct EventSystemTest : UiFixture {
  EventSystemTest() {
    // A world camera with 100 pixels per unit and a 2 x 2 tile at the centre of the screen.
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 9.6f;
    GameObject& t = scene.CreateObject("Tile");
    t.AddComponent<BoxCollider2D>().SetSize({2, 2});
    tile = &t.AddComponent<Tile>();
  }
  Image& AddImage(RectTransform& rt) { return rt.gameObject().AddComponent<Image>(); }
  Tile* tile = nullptr;
  const Vec2 centre{540, 960};
};

TEST_F(EventSystemTest, AButtonOverAColliderKeepsThePressButATransparentCatcherLetsItThrough) {
  RectTransform& catcherRt = Ui("Catcher", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  Image& catcherImage = AddImage(catcherRt);
  catcherImage.color = Color::Clear();
  catcherImage.passesPressToWorld = true;
  auto& catcher = catcherRt.gameObject().AddComponent<Catcher>();
  RectTransform& buttonRt = Ui("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  AddImage(buttonRt);
  auto& button = buttonRt.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Frame();

  Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tile->log.find('D'), std::string::npos);  // the tile never saw the press
  EXPECT_TRUE(events->pressTakenByInterface());
  EXPECT_TRUE(events->IsPointerOverUIObject(&catcherRt.gameObject()));

  // Off the button, over the catcher: the catcher and the tile under it both get the press.
  tile->log.clear();
  Vec2 offButton = centre + Vec2{0, 90};  // 60 units below the button's centre, still on the tile
  Tap(offButton);
  EXPECT_EQ(catcher.log, "duc");
  EXPECT_EQ(tile->log.substr(0, 2), "DO");
  EXPECT_NE(tile->log.find('U'), std::string::npos);
  EXPECT_FALSE(events->IsPointerOverUIObject(&catcherRt.gameObject()));
  EXPECT_TRUE(events->IsPointerOverUIObject(nullptr));
}

TEST_F(EventSystemTest, ADragBeginsOnlyPastTheThresholdAndAShortMoveIsStillAClick) {
  RectTransform& rt = Ui("Pad", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  AddImage(rt);
  auto& pad = rt.gameObject().AddComponent<Catcher>();
  Frame();
  float threshold = events->DragThresholdPixels();
  EXPECT_FLOAT_EQ(threshold, 15);  // 10 units at 1.5 pixels per unit

  input->InjectPointerDown({100, 100});
  input->InjectPointerMove({100 + threshold - 1, 100});
  input->InjectPointerUp({100 + threshold - 1, 100});
  Frames(3);
  EXPECT_EQ(pad.log, "duc");

  pad.log.clear();
  input->InjectPointerDown({100, 100});
  Frame();
  input->InjectPointerMove({100 + threshold + 1, 100});
  Frame();
  Frame();  // no movement: no drag event
  input->InjectPointerMove({200, 100});
  Frame();
  input->InjectPointerUp({200, 100});
  Frame();
  EXPECT_EQ(pad.log, "dbggue");  // begin and the first drag together; no click after a drag
  EXPECT_EQ(pad.beginAt, (Vec2{100 + threshold + 1, 100}));
}

TEST_F(EventSystemTest, ReleaseGoesToThePressedObjectAndClicksOnlyOverIt) {
  RectTransform& a = Ui("A", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  RectTransform& b = Ui("B", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100});
  AddImage(a);
  AddImage(b);
  auto& ca = a.gameObject().AddComponent<Catcher>();
  auto& cb = b.gameObject().AddComponent<Button>();
  int clicks = 0;
  cb.onClick.AddListener([&] { ++clicks; });
  Frame();
  Vec2 onA{75, 1845}, onB{375, 1845};
  input->InjectPointerDown(onB);
  Frame();
  EXPECT_TRUE(cb.isPressed());
  EXPECT_EQ(cb.targetGraphic->tint, cb.pressedTint);
  // Sliding off on to A and releasing there: B hears the release but is not clicked, A hears nothing.
  input->InjectPointerMove(onA);  // no drag handler on B: no drag
  input->InjectPointerUp(onA);
  Frames(2);
  EXPECT_FALSE(cb.isPressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ca.log, "");
}

TEST_F(EventSystemTest, ADragStartedOnAButtonInAScrollViewScrollsTheViewAndCancelsTheClick) {
  RectTransform& view = Ui("View", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  AddImage(view);
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = Ui("Content", &view.gameObject(), {0, 1}, {0, 1}, {0, 1}, {}, {2000, 1280});
  scroll.content = content;
  scroll.vertical = false;
  RectTransform& buttonRt =
      Ui("Button", &content.gameObject(), {0, 1}, {0, 1}, {0, 1}, {100, -100}, {200, 200});
  AddImage(buttonRt);
  auto& button = buttonRt.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Frame();

  Vec2 onButton{300, 300};
  input->InjectPointerDown(onButton);
  Frame();
  EXPECT_TRUE(button.isPressed());
  input->InjectPointerMove(onButton - Vec2{30, 0});
  Frame();
  EXPECT_FALSE(button.isPressed());  // the view took over
  EXPECT_TRUE(scroll.isDragging());
  // The content follows the finger from where the drag began: 150 pixels are 100 units.
  input->InjectPointerMove(onButton - Vec2{180, 0});
  Frame();
  EXPECT_NEAR(content.anchoredPosition().x, -100, 0.01f);
  input->InjectPointerUp(onButton - Vec2{180, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll.isDragging());
}

TEST_F(EventSystemTest, MasksAndGroupsThatDoNotBlockHideChildrenFromRaycasts) {
  RectTransform& window = Ui("Window", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  window.gameObject().AddComponent<Mask>();
  RectTransform& inside = Ui("Inside", &window.gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  RectTransform& spill = Ui("Spill", &window.gameObject(), {0, 0}, {0, 0}, {0, 0}, {150, 0}, {200, 100});
  AddImage(inside);
  AddImage(spill);
  Frame();
  // Spill covers units 150..350 across; the mask stops at 200 (300 pixels).
  EXPECT_EQ(events->Raycast({280, 1900}), &*spill.gameObject().GetComponent<Graphic>());
  EXPECT_EQ(events->Raycast({400, 1900}), nullptr);
  ExpectRectNear(spill.VisibleScreenRect(), {225, 1770, 75, 150});
  ExpectRectNear(spill.ScreenRect(), {225, 1770, 300, 150});

  // Scrolled fully out of the mask: nothing left to tap.
  spill.SetAnchoredPosition({250, 0});
  canvas->ForceUpdate();
  EXPECT_EQ(spill.VisibleScreenRect().width, 0);

  auto& group = window.gameObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(events->Raycast({50, 1900}), nullptr);
  group.blocksRaycasts = true;
  EXPECT_EQ(events->Raycast({50, 1900}), &*inside.gameObject().GetComponent<Graphic>());
  // Off screen, or inactive: not visible.
  spill.SetAnchoredPosition({-1000, 0});
  canvas->ForceUpdate();
  EXPECT_EQ(spill.VisibleScreenRect().width, 0);
  inside.gameObject().SetActive(false);
  EXPECT_EQ(inside.VisibleScreenRect().width, 0);
}

TEST_F(EventSystemTest, ANonInteractableButtonStillShieldsButDoesNotClick) {
  RectTransform& rt = Ui("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  AddImage(rt);
  auto& button = rt.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  auto& group = rt.gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Frame();
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(tile->log.find('D'), std::string::npos);
  EXPECT_EQ(button.targetGraphic->tint, button.disabledTint);
  group.interactable = true;
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(EventSystemTest, AClickListenerDiesWithItsOwner) {
  RectTransform& rt = Ui("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  AddImage(rt);
  auto& button = rt.gameObject().AddComponent<Button>();
  GameObject& window = scene.CreateObject("Window");
  auto& owner = window.AddComponent<Tile>();
  int calls = 0;
  button.onClick.AddListener(owner, [&] { ++calls; });
  Frame();
  Tap(centre);
  EXPECT_EQ(calls, 1);
  scene.Destroy(window);
  Frame();
  Tap(centre);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(button.onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace engine
