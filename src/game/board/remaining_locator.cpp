#include "game/board/remaining_locator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/core/play_options.h"

namespace game {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Canvas units between an arrow's centre and the edge of the board's part of the column.
constexpr float ARROW_INSET = 60;
constexpr float PULSE_SCALE = 0.12f;
// The sine's absolute value peaks this many times a second, as the factor PI makes one hump of it
// last 1 / 1.6 = 0.625 seconds.
constexpr float PULSE_PER_SECOND = 1.6f;

}  // namespace

void RemainingLocator::Update() {
  UpdateArrows();
  UpdatePulse();
}

void RemainingLocator::OnDisable() {
  HideArrows();
  StopPulse();
}

// Clearing targets_ along with the arrows makes OnArrowClick refuse every index until UpdateArrows
// fills it again.
void RemainingLocator::HideArrows() {
  for (Arrow& arrow : arrows)
    if (engine::GameObject* o = arrow.object.get(); o && o->activeSelf()) o->SetActive(false);
  targets_.clear();
}

std::optional<engine::Rect> RemainingLocator::BoardArea() const {
  engine::RectTransform* rect = column.get();
  engine::Camera* cam = board ? board->links().boardCam.get() : nullptr;
  if (!rect || !cam) return std::nullopt;
  // The column less the top bar and, with the palette along the bottom, the palette and the
  // strip above it.
  const engine::Rect r = rect->rect();
  float bottom = r.y;
  if (!board->fit().paletteAtSide()) bottom += bottomInset + bottomInsetWidthShare * r.width;
  float left = r.x, right = r.x + r.width, top = r.y + r.height - topInset;
  // Within the board camera's part of the screen, which a palette at the side leaves out.
  const engine::Rect view = cam->ScreenPixelRect();
  const engine::Affine toLocal = rect->LocalToScreen().Inverse();
  const engine::Vec2 a = toLocal.Apply(engine::Vec2{view.x, view.y});
  const engine::Vec2 b = toLocal.Apply(engine::Vec2{view.xMax(), view.yMax()});
  left = std::max(left, std::min(a.x, b.x));
  right = std::min(right, std::max(a.x, b.x));
  bottom = std::max(bottom, std::min(a.y, b.y));
  top = std::min(top, std::max(a.y, b.y));
  if (top <= bottom || right <= left) return std::nullopt;
  return engine::Rect{left, bottom, right - left, top - bottom};
}

void RemainingLocator::UpdateArrows() {
  engine::RectTransform* rect = column.get();
  engine::Camera* cam = board ? board->links().boardCam.get() : nullptr;
  const int number = GameState::selectedNumber;
  const int left =
      board && board->loaded() && !board->IsGameComplete() ? board->GetCountNotPaintedTiles(number) : 0;
  const std::optional<engine::Rect> area = BoardArea();
  if (!rect || !cam || !area || left <= 0 || left > FEW_TILES) {
    HideArrows();
    return;
  }
  // The column's own rectangle (the arrows are placed from its centre), and the board's part of it.
  const engine::Rect r = rect->rect();
  const engine::Vec2 centre = area->center();
  const engine::Vec2 viewCentre = cam->ScreenToWorld(rect->LocalToScreen().Apply(centre));

  std::array<Cluster, DIRECTIONS> clusters{};
  // The highlight holds the selected number's unpainted tiles (and, until it is compacted, a few
  // painted since): at most about twice as many as are left.
  for (const Tile* tile : board->layers().beingHighlights()) {
    if (tile->isPainted || tile->number != number) continue;
    const engine::Vec3 world = board->TilePosition(*tile);
    const engine::Vec2 p = rect->ScreenToLocal(cam->WorldToScreen(world));
    if (area->Contains(p)) continue;
    const float angle = std::atan2(p.y - centre.y, p.x - centre.x);
    const int sector =
        (static_cast<int>(std::floor((angle + PI / DIRECTIONS) / (2 * PI / DIRECTIONS))) + DIRECTIONS) %
        DIRECTIONS;
    Cluster& c = clusters[static_cast<std::size_t>(sector)];
    const float d = std::hypot(world.x - viewCentre.x, world.y - viewCentre.y);
    if (c.count++ == 0 || d < c.nearestDistance) {
      c.nearest = {world.x, world.y};
      c.nearestDistance = d;
    }
  }

  targets_.clear();
  std::size_t used = 0;
  const float halfW = area->width * 0.5f - ARROW_INSET, halfH = area->height * 0.5f - ARROW_INSET;
  for (int sector = 0; sector < DIRECTIONS && used < arrows.size(); ++sector) {
    const Cluster& c = clusters[static_cast<std::size_t>(sector)];
    if (c.count == 0) continue;
    Arrow& arrow = arrows[used++];
    engine::GameObject* object = arrow.object.get();
    if (!object) continue;
    if (!object->activeSelf()) object->SetActive(true);
    // Toward the nearest tile of the cluster, on the edge of the board's part.
    const engine::Vec2 p = rect->ScreenToLocal(cam->WorldToScreen({c.nearest.x, c.nearest.y, 0}));
    engine::Vec2 dir{p.x - centre.x, p.y - centre.y};
    const float length = std::hypot(dir.x, dir.y);
    dir = length > 0 ? engine::Vec2{dir.x / length, dir.y / length} : engine::Vec2{1, 0};
    const float t =
        std::min(dir.x != 0 ? halfW / std::abs(dir.x) : 1e9f, dir.y != 0 ? halfH / std::abs(dir.y) : 1e9f);
    const engine::Vec2 columnCentre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::RectTransform::Of(*object).SetAnchoredPosition(
        {centre.x - columnCentre.x + dir.x * t, centre.y - columnCentre.y + dir.y * t});
    // The icon's art points left; the interface turns clockwise for a positive angle.
    if (engine::GameObject* icon = arrow.icon.get())
      icon->transform().SetLocalRotation(180 - std::atan2(dir.y, dir.x) * 180 / PI);
    if (engine::Text* count = arrow.count.get()) {
      std::string text = std::to_string(c.count);
      if (count->text != text) count->text = std::move(text);
    }
    targets_.push_back(c.nearest);
  }
  for (std::size_t i = used; i < arrows.size(); ++i)
    if (engine::GameObject* o = arrows[i].object.get(); o && o->activeSelf()) o->SetActive(false);
}

void RemainingLocator::OnArrowClick(int index) {
  engine::Camera* cam = board ? board->links().boardCam.get() : nullptr;
  engine::RectTransform* rect = column.get();
  const std::optional<engine::Rect> area = BoardArea();
  if (!cam || !rect || !area || index < 0 || static_cast<std::size_t>(index) >= targets_.size()) return;
  const engine::Vec2 centre = area->center();
  // The tile comes to the centre of the board's part, which need not be the camera's centre.
  const engine::Vec2 viewCentre = cam->ScreenToWorld(rect->LocalToScreen().Apply(centre));
  const engine::Vec3 p = cam->transform().position();
  const engine::Vec2 target = targets_[static_cast<std::size_t>(index)];
  const engine::Vec3 to{target.x - (viewCentre.x - p.x), target.y - (viewCentre.y - p.y), p.z};
  if (PlayOptions::Of(scene()).reducedMotion())
    cam->transform().SetPosition(to);
  else
    engine::TweenManager::Of(scene()).Move(cam->gameObject(), to, GLIDE_SECONDS);
}

void RemainingLocator::StopPulse() {
  for (auto& button : pulsing_)
    if (NumberButton* b = button.get()) b->transform().SetLocalScale({1, 1, 1});
  pulsing_.clear();
}

void RemainingLocator::UpdatePulse() {
  const bool few = board && board->loaded() && !board->IsGameComplete() && board->links().bottomButtons &&
                   board->tiles().UnpaintedCount() <= FEW_IN_PICTURE;
  if (!few) {
    StopPulse();
    return;
  }
  std::vector<engine::Ref<NumberButton>> now;
  // Short by now: compacting it once costs what the last cells cost from then on.
  for (const Tile* tile : board->GetNotPaintedTiles()) {
    const int n = tile->number;
    const auto& buttons = board->links().bottomButtons->numButtons;
    if (n < 1 || n > static_cast<int>(buttons.size())) continue;
    NumberButton* button = buttons[static_cast<std::size_t>(n - 1)].get();
    if (button && std::none_of(now.begin(), now.end(), [&](const auto& r) { return r.get() == button; }))
      now.emplace_back(*button);
  }
  for (auto& old : pulsing_)
    if (NumberButton* b = old.get();
        b && std::none_of(now.begin(), now.end(), [&](const auto& r) { return r.get() == b; }))
      b->transform().SetLocalScale({1, 1, 1});
  pulsing_ = std::move(now);
  const float s =
      1 + PULSE_SCALE * std::abs(std::sin(static_cast<float>(scene().time().time()) * PI * PULSE_PER_SECOND));
  for (auto& button : pulsing_)
    if (NumberButton* b = button.get()) b->transform().SetLocalScale({s, s, 1});
}

}  // namespace game
