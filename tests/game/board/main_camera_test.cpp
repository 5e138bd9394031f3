#include "game/board/main_camera.h"

#include <algorithm>

#include "board_fixture.h"
#include "game/core/pref_keys.h"

namespace game::board_test {
namespace {

const Color A = Byte(200, 40, 40);

struct CameraTest : BoardFixture {
  void OpenBoard(bool mobile) {
    screen->isMobile = mobile;
    lesson = &scene.CreateObject("Lesson");
    mainCam->lessonBlock = *lesson;
    Open(Picture(64, 64, [](int, int) { return A; }));
    Frame();
  }
  // Two fingers on a horizontal line through the screen centre, `from` pixels apart, moving to
  // `to` over `frames` frames.
  void Pinch(float from, float to, int frames) {
    const engine::Vec2 c{540, 900};
    input->InjectTouchDown(1, {c.x - from / 2, c.y});
    Frame();
    input->InjectTouchDown(2, {c.x + from / 2, c.y});
    Frame();
    for (int i = 1; i <= frames; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      input->InjectTouchMove(1, {c.x - d / 2, c.y});
      input->InjectTouchMove(2, {c.x + d / 2, c.y});
      Frame();
    }
    input->InjectTouchUp(2, {c.x + to / 2, c.y});
    Frame();
    input->InjectTouchUp(1, {c.x - to / 2, c.y});
    Frame();
  }
  engine::GameObject* lesson = nullptr;
};

TEST_F(CameraTest, APinchZoomsBetweenTheBoardLimitsAndDismissesTheHintForGood) {
  OpenBoard(true);
  const float fitted = board->fit().maxOrthographicSize();
  EXPECT_FLOAT_EQ(cam->orthographicSize, fitted);
  EXPECT_TRUE(lesson->activeSelf());

  std::vector<std::string> lines;
  auto guard = engine::Log::Listen([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  // Spreading the fingers zooms in, and never closer than 0.8.
  Pinch(100, 900, 40);
  EXPECT_LT(cam->orthographicSize, fitted);
  Pinch(100, 1000, 60);
  Pinch(100, 1000, 60);
  EXPECT_FLOAT_EQ(cam->orthographicSize, board->fit().minOrthographicSize());
  EXPECT_FALSE(lesson->activeSelf());
  EXPECT_EQ(prefs->GetInt(keys::LESSON), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "hide zoom lesson"), 1);
  // Pinching zooms out, never wider than the fitted view.
  for (int i = 0; i < 6; ++i) Pinch(1000, 50, 60);
  EXPECT_FLOAT_EQ(cam->orthographicSize, fitted);
}

TEST_F(CameraTest, ASecondFingerEndsAPan) {
  OpenBoard(true);
  mainCam->dragging = true;
  input->InjectTouchDown(1, {300, 900});
  Frame();
  EXPECT_TRUE(mainCam->dragging);
  input->InjectTouchDown(2, {700, 900});
  Frame();
  EXPECT_FALSE(mainCam->dragging);
  // Two fingers dismiss the hint even before the zoom changes.
  EXPECT_FALSE(lesson->activeSelf());
  EXPECT_EQ(prefs->GetInt(keys::LESSON), 1);
}

TEST_F(CameraTest, DraggingTheBoardKeepsItUnderThePointerUnlessAStrokeLocksIt) {
  OpenBoard(false);
  cam->orthographicSize = 2;
  zoom->zoom = 2;
  Frame();
  // From a spot between the palette and the top of the board, 200 pixels left and 150 up.
  const engine::Vec2 from{700, 1000}, to{500, 850};
  const engine::Vec2 grabbed = cam->ScreenToWorld(from);
  input->InjectPointerDown(from);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    input->InjectPointerMove(from + (to - from) * (static_cast<float>(i) / 10));
    Frame();
  }
  EXPECT_TRUE(mainCam->dragging);
  const engine::Vec2 under = cam->ScreenToWorld(to);
  EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
  EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
  input->InjectPointerUp(to);
  Frame();
  EXPECT_FALSE(mainCam->dragging);

  // During a painting stroke the board stays where it is.
  const engine::Vec3 before = cam->transform().position();
  mainCam->isDragLocked = true;
  mainCam->OnBeginDrag();
  mainCam->OnDrag();
  EXPECT_FALSE(mainCam->dragging);
  EXPECT_EQ(cam->transform().position(), before);
}

TEST_F(CameraTest, TheWheelZoomsTowardsThePointerWithinTheLimitsButNotOverThePalette) {
  OpenBoard(false);
  const float fitted = board->fit().maxOrthographicSize();
  const engine::Vec2 at{300, 700};
  const engine::Vec2 world = cam->ScreenToWorld(at);
  input->InjectWheel(at, 3);
  Frames(2);
  EXPECT_LT(cam->orthographicSize, fitted);
  const engine::Vec2 still = cam->ScreenToWorld(at);
  EXPECT_NEAR(still.x, world.x, 1e-3f);
  EXPECT_NEAR(still.y, world.y, 1e-3f);
  EXPECT_FALSE(lesson->activeSelf());  // the first zoom below the fitted size

  for (int i = 0; i < 10; ++i) {
    input->InjectWheel(at, 10);
    Frame();
  }
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.8f);
  for (int i = 0; i < 10; ++i) {
    input->InjectWheel(at, -10);
    Frame();
  }
  EXPECT_FLOAT_EQ(cam->orthographicSize, fitted);

  // A wheel over another interface element is its own.
  engine::GameObject& panel = Ui("Panel", canvas->gameObject());
  engine::RectTransform::Of(panel).SetSize({720, 300});
  panel.AddComponent<engine::Image>();
  canvas->ForceUpdate();
  input->InjectWheel({540, 960}, 5);
  Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, fitted);
}

TEST_F(CameraTest, TheHelpJumpTheFittedAndTheWinningView) {
  OpenBoard(false);
  const float fitted = board->fit().maxOrthographicSize();
  const engine::Vec3 target = board->TilePosition(*TileAt(40, 12));
  mainCam->MoveToNotPaintTile(target);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.9f);
  Frames(13);
  EXPECT_NEAR(cam->transform().position().x, target.x, 1e-4f);
  EXPECT_NEAR(cam->transform().position().y, target.y, 1e-4f);
  EXPECT_EQ(cam->transform().position().z, -10);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.9f);  // the desktop zoom holds it too

  mainCam->WinZoom();
  Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2 * fitted);

  // Under a window whose top edge is at pixel row 900, the picture's centre goes to the middle of
  // the band between the top bar and it, not behind the window, and the whole picture fits there.
  board->progress().Complete();  // as at a finish: the camera is no longer held to the fitted place
  mainCam->WinZoom(900);
  Frame();
  EXPECT_GE(cam->orthographicSize, 2 * fitted);
  const engine::Rect view = cam->ScreenPixelRect();
  const float barBottom = view.y + board->links().clearAbove * view.height / 1280;
  const engine::Vec3 corner = board->transform().position();
  const float side = board->fit().boardSize();
  const engine::Vec2 centre = cam->WorldToScreen({corner.x + side * 0.5f, corner.y + side * 0.5f, 0});
  EXPECT_NEAR(centre.y, (barBottom + 900) * 0.5f, 1.0f);
  EXPECT_NEAR(centre.x, view.center().x, 1.0f);
  EXPECT_LT(cam->WorldToScreen({corner.x, corner.y, 0}).y, 900);
  EXPECT_GT(cam->WorldToScreen({corner.x, corner.y + side, 0}).y, barBottom);
  mainCam->ResetZoom();
  Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, fitted);
}

}  // namespace
}  // namespace game::board_test
