/*
 * Turns key presses into cursor moves, painting, number choice, zoom and boosters on the board.
 * Once a frame, Update first drops the cursor if the picture changed or was finished, then hands
 * each pressed key to one helper, provided the board is what a tap would reach. Moves go through
 * Place, which keeps the tile inside the picture, rebuilds the ring's mesh and lets the camera
 * follow. Painting, numbers and boosters use the tiles, palette buttons and controllers that taps
 * use, so the selected number stays in GameState and is not copied here.
 */
#include "game/board/keyboard_cursor.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/core/play_options.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/help_controller.h"

namespace game {

namespace {

// The ring's width, in tiles, and its colours: dark on light tiles and light around it, so it
// shows on every colour (wider and black in high contrast).
constexpr float RING = 0.14f;
constexpr engine::Color RING_DARK = engine::Color::FromBytes(40, 28, 56);
constexpr engine::Color RING_LIGHT = engine::Color::FromBytes(255, 255, 255);
// One press multiplies or divides the orthographic size by this: from size 4, minus gives 5 (more
// of the board in view) and plus gives 3.2.
constexpr float ZOOM_STEP = 1.25f;
// The cursor keeps this share of the view's half-size away from its edge.
constexpr float FOLLOW_MARGIN = 0.3f;

// A controller that does not exist counts as not running. Paint does nothing while this is true,
// so a key cannot add a tile in the middle of a fill.
bool FillRunning() {
  auto* bucket = BucketController::TryInstance();
  auto* bomb = BombController::TryInstance();
  return (bucket && bucket->isPaintBucketNow) || (bomb && bomb->isPaintBombNow);
}

bool BoosterArmed() {
  auto* bucket = BucketController::TryInstance();
  auto* bomb = BombController::TryInstance();
  return (bucket && bucket->isSelectedBucket) || (bomb && bomb->isSelectedBomb);
}

}  // namespace

bool KeyboardCursor::HearsKeys() const {
  if (!board || board->tiles().empty() || board->IsGameComplete() || !board->isActiveAndEnabled())
    return false;
  // What a tap in the middle of the board reaches: the board's own input catcher, or something
  // over it (a window's backdrop, a dialog, an advert).
  auto* events = scene().GetService<engine::EventSystem>();
  engine::Camera* cam = board->links().boardCam.get();
  if (!events || !cam) return false;
  const engine::Rect pixels = cam->ScreenPixelRect();
  // The topmost hit must be the event handler's own object; a hit on anything else, even a child
  // of it, means the board is covered.
  const engine::Graphic* top =
      events->Raycast({pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f});
  return top && board->links().eventHandler && &top->gameObject() == board->links().eventHandler.get();
}

// The reset stands before the HearsKeys test, so an old ring goes even while a window covers the
// board.
void KeyboardCursor::Update() {
  // A new picture starts without the cursor; a finished one shows none.
  if (board && (board->progress().progressPrefKey() != picture_ || (board->IsGameComplete() && shown_))) {
    picture_ = board->progress().progressPrefKey();
    shown_ = false;
    Redraw();
  }
  auto* input = scene().GetService<engine::Input>();
  if (!input || !HearsKeys()) return;
  const bool stroke = input->ShiftHeld() || input->KeyHeld(SDLK_SPACE);
  // The loop walks its own copy, so consuming keys inside it cannot disturb the iteration.
  const std::vector<int> keys = input->keysPressed();
  for (int key : keys) {
    // Only the arrows break out of the switch to the move below it; every other key ends with
    // continue.
    int dx = 0, dy = 0;
    switch (key) {
      case SDLK_LEFT:
        dx = -1;
        break;
      case SDLK_RIGHT:
        dx = 1;
        break;
      case SDLK_UP:
        dy = 1;
        break;
      case SDLK_DOWN:
        dy = -1;
        break;
      case SDLK_SPACE:
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        input->ConsumeKey(key);
        if (!shown_) Place(board->tiles().size() / 2, board->tiles().size() / 2);
        Paint(false);
        continue;
      case SDLK_TAB:
        input->ConsumeKey(key);
        StepNumber(input->ShiftHeld() ? -1 : 1);
        continue;
      case SDLK_PLUS:
      case SDLK_EQUALS:
      case SDLK_KP_PLUS:
        input->ConsumeKey(key);
        Zoom(1 / ZOOM_STEP);
        continue;
      case SDLK_MINUS:
      case SDLK_KP_MINUS:
        input->ConsumeKey(key);
        Zoom(ZOOM_STEP);
        continue;
      case SDLK_0:
      case SDLK_KP_0:
        input->ConsumeKey(key);
        Fit();
        continue;
      case SDLK_b:
        input->ConsumeKey(key);
        if (auto* bucket = BucketController::TryInstance()) bucket->TrySelectBucket();
        continue;
      case SDLK_m:
        input->ConsumeKey(key);
        if (auto* bomb = BombController::TryInstance()) bomb->TrySelectBomb();
        continue;
      case SDLK_h:
        input->ConsumeKey(key);
        if (auto* help = HelpController::TryInstance()) help->Help();
        continue;
      default:
        // SDL's digit keycodes are consecutive character codes, so SDLK_5 - SDLK_0 is 5. Zero was
        // taken above as the fit.
        if (key >= SDLK_1 && key <= SDLK_9) {
          input->ConsumeKey(key);
          SelectNumber(key - SDLK_0);
        }
        continue;
    }
    input->ConsumeKey(key);
    // The first arrow only brings the cursor up in the middle, without moving or painting, even in
    // a stroke.
    if (!shown_) {
      Place(board->tiles().size() / 2, board->tiles().size() / 2);
      continue;
    }
    // Move first, then paint: a stroke paints the tile it arrives at, not the one it leaves.
    Place(x_ + dx, y_ + dy);
    if (stroke) Paint(true);
  }
}

void KeyboardCursor::Place(int x, int y) {
  // The inner max keeps the upper bound at 0 or more, since std::clamp needs its bounds in order.
  // At the picture's edge the cursor stays where it is.
  x_ = std::clamp(x, 0, std::max(0, board->tiles().size() - 1));
  y_ = std::clamp(y, 0, std::max(0, board->tiles().size() - 1));
  shown_ = true;
  Redraw();
  Follow();
}

void KeyboardCursor::Paint(bool stroke) {
  Tile* tile = board->tiles().TileAt(x_, y_);
  if (!tile || tile->isPainted || FillRunning()) return;
  // An armed booster takes a tile of any number; otherwise the number must be the selected one. A
  // stroke passes over other numbers without marking them.
  if (BoosterArmed() || tile->number == GameState::selectedNumber) {
    tile->Paint();
  } else if (!stroke) {
    // As a tap on a tile of another number.
    board->MarkWrongTap(tile);
  }
}

void KeyboardCursor::SelectNumber(int number) {
  BottomButtons* bar = board->links().bottomButtons.get();
  if (!bar || number < 1 || number > static_cast<int>(bar->numButtons.size())) return;
  NumberButton* button = bar->numButtons[static_cast<std::size_t>(number - 1)].get();
  if (button && !button->isComplete) button->OnClick();
}

void KeyboardCursor::StepNumber(int direction) {
  BottomButtons* bar = board->links().bottomButtons.get();
  if (!bar || bar->numButtons.empty()) return;
  const int count = static_cast<int>(bar->numButtons.size());
  int n = std::clamp(GameState::selectedNumber, 1, count);
  for (int i = 0; i < count; ++i) {
    // Steps through 1 .. count and wraps at both ends: with 5 numbers, 5 forward gives (4 + 1 + 5)
    // % 5 + 1 = 1, and 1 backward gives (0 - 1 + 5) % 5 + 1 = 5. After count steps every button
    // was tried once, the starting one last, so a finished palette ends the loop with no click.
    n = (n - 1 + direction + count) % count + 1;
    NumberButton* button = bar->numButtons[static_cast<std::size_t>(n - 1)].get();
    if (button && !button->isComplete) {
      button->OnClick();
      return;
    }
  }
}

void KeyboardCursor::Zoom(float factor) {
  engine::Camera* cam = board->links().boardCam.get();
  if (!cam) return;
  const float size = std::clamp(cam->orthographicSize * factor, board->fit().minOrthographicSize(),
                                board->fit().maxOrthographicSize());
  // CameraZoom holds a size of its own, so both get the same value and stay in step.
  if (board->links().cameraZoom) board->links().cameraZoom->zoom = size;
  cam->orthographicSize = size;
  // Zooming in shrinks the view and can leave the cursor outside its margin.
  if (shown_) Follow();
}

// Only the size is set here; the main camera's LateUpdate then draws the centre to the fitted
// place.
void KeyboardCursor::Fit() {
  if (MainCamera* main = board->links().mainCam.get()) main->ResetZoom();
}

void KeyboardCursor::Follow() {
  engine::Camera* cam = board->links().boardCam.get();
  if (!cam) return;
  const engine::Vec3 at = board->transform().WorldMatrix().Apply(
      {(static_cast<float>(x_) + 0.5f) * Tile::size, (static_cast<float>(y_) + 0.5f) * Tile::size, 0});
  const engine::Rect view = cam->WorldViewRect();
  // A view 10 units wide gives a margin of 10 * 0.5 * 0.3 = 1.5 on the left and right.
  const float mx = view.width * 0.5f * FOLLOW_MARGIN, my = view.height * 0.5f * FOLLOW_MARGIN;
  engine::Vec3 p = cam->transform().position();
  // The camera moves just far enough to bring the tile's centre back to the margin: with view.x 0,
  // mx 1.5 and at.x 0.5 it goes 1 unit left.
  if (at.x < view.x + mx) p.x -= view.x + mx - at.x;
  if (at.x > view.xMax() - mx) p.x += at.x - (view.xMax() - mx);
  if (at.y < view.y + my) p.y -= view.y + my - at.y;
  if (at.y > view.yMax() - my) p.y += at.y - (view.yMax() - my);
  cam->transform().SetPosition(p);
  // The picture's limits have the last word, so near the fit the camera may be drawn back from
  // where the cursor asked it to go.
  if (MainCamera* main = board->links().mainCam.get()) main->KeepPictureInView();
}

void KeyboardCursor::Redraw() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->mesh) return;
  engine::Mesh& mesh = *renderer->mesh;
  // Triangles are emptied before the vertices are replaced and set again last, so no index points
  // at a vertex that is not there.
  mesh.SetTriangles({});
  if (!shown_) {
    mesh.SetVertices({});
    return;
  }
  const bool contrast = PlayOptions::Of(scene()).highContrast();
  const float s = Tile::size, x0 = static_cast<float>(x_) * s, y0 = static_cast<float>(y_) * s;
  const float w = s * (contrast ? RING * 1.5f : RING);
  // Two square rings: the dark one on the tile's edge, the light one just outside it.
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Color> colors;
  std::vector<int> triangles;
  auto ring = [&](float inset, float width, engine::Color c) {
    const float a0 = x0 + inset, b0 = y0 + inset, a1 = x0 + s - inset, b1 = y0 + s - inset;
    const engine::Vec2 outer[4] = {{a0, b0}, {a1, b0}, {a1, b1}, {a0, b1}};
    const engine::Vec2 inner[4] = {{a0 + width, b0 + width},
                                   {a1 - width, b0 + width},
                                   {a1 - width, b1 - width},
                                   {a0 + width, b1 - width}};
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
      vertices.push_back({outer[i].x, outer[i].y, -2});
      vertices.push_back({inner[i].x, inner[i].y, -2});
      colors.push_back(c);
      colors.push_back(c);
    }
    for (int i = 0; i < 4; ++i) {
      // Vertices alternate outer and inner, so corner i has its outer one at base + 2i and its
      // inner one right after. The % 4 joins corner 3 (base + 6) back to corner 0, closing the
      // ring with eight triangles.
      const int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % 4), i1 = o1 + 1;
      for (int k : {o0, o1, i1, o0, i1, i0}) triangles.push_back(k);
    }
  };
  // A negative inset grows outwards: for a tile of side 1 and w 0.14, the light ring covers -0.14
  // to 0 and the dark one 0 to 0.14, so they meet at the tile's border without overlapping.
  ring(-w, w, RING_LIGHT);
  ring(0, w, RING_DARK);
  mesh.SetVertices(std::move(vertices));
  mesh.SetColors(std::move(colors));
  mesh.SetTriangles(std::move(triangles));
}

}  // namespace game
