#include "game/shell/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/shell/sound.h"

namespace game {

void SnapScrollRect::Awake() {
  Bind();
}

void SnapScrollRect::Start() {
  Bind();
}

void SnapScrollRect::Bind() {
  if (scroll) return;
  scroll = gameObject().GetComponent<engine::ScrollRect>();
  if (!scroll) return;
  // Owned listeners: they go with this component, never into a destroyed one.
  scroll->onDrag.AddListener(*this, [this](const engine::PointerEventData& d) { OnDrag(d); });
  scroll->onEndDrag.AddListener(*this, [this](const engine::PointerEventData& d) { OnEndDrag(d); });
}

void SnapScrollRect::InitPoints(int _screens) {
  Bind();
  screens = std::max(0, _screens);
  points.assign(static_cast<std::size_t>(screens), 0.0f);
  if (screens > 1) {
    stepSize = 1.0f / static_cast<float>(screens - 1);
    for (int i = 0; i < screens; ++i) points[static_cast<std::size_t>(i)] = stepSize * static_cast<float>(i);
  }
  if (index >= screens) index = std::max(0, screens - 1);
}

int SnapScrollRect::Clamp(int pageIndex) const {
  return std::clamp(pageIndex, 0, std::max(0, screens - 1));
}

int SnapScrollRect::Axis() const {
  if (!scroll) return -1;
  if (scroll->horizontal) return 0;
  if (scroll->vertical) return 1;
  return -1;
}

float SnapScrollRect::Position() const {
  switch (Axis()) {
    case 0:
      return scroll->horizontalNormalizedPosition();
    case 1:
      return scroll->verticalNormalizedPosition();
    default:
      return 0;
  }
}

void SnapScrollRect::SetPosition(float p) {
  switch (Axis()) {
    case 0:
      scroll->SetHorizontalNormalizedPosition(p);
      break;
    case 1:
      scroll->SetVerticalNormalizedPosition(p);
      break;
    default:
      break;
  }
}

void SnapScrollRect::SetPage(int pageIndex) {
  GoToPage(pageIndex, false);
}

void SnapScrollRect::MoveToPage(int pageIndex) {
  GoToPage(pageIndex, true);
}

// `glide`: Update moves the view to the page; otherwise it jumps there now.
void SnapScrollRect::GoToPage(int pageIndex, bool glide) {
  if (points.empty()) return;
  Bind();
  index = Clamp(pageIndex);
  target = points[static_cast<std::size_t>(index)];
  lerp = glide;
  if (!glide) SetPosition(target);
  UpdateIndicator();
  onPageChanged.Invoke(index);
  if (scaleItem.enabled) ScaleEffect(index, glide);
}

void SnapScrollRect::NextPage() {
  MoveToPage(index + 1);
  PlayClick();
}

void SnapScrollRect::PreviousPage() {
  MoveToPage(index - 1);
  PlayClick();
}

void SnapScrollRect::PlayClick() {
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

void SnapScrollRect::UpdateIndicator() {
  for (std::size_t i = 0; i < indicators.size(); ++i)
    if (engine::GameObject* indicator = indicators[i].get())
      indicator->SetActive(static_cast<int>(i) == index);
  if (engine::Text* title = tabName.get()) title->text = tabNamePrefix + std::to_string(index + 1);
}

void SnapScrollRect::Update() {
  if (!lerp || Axis() < 0) return;
  float p = Position();
  float t =
      std::clamp(scroll->elasticity * static_cast<float>(speed) * scene().time().deltaTime(), 0.0f, 1.0f);
  float next = p + (target - p) * t;
  // The steps shrink with the distance left, so the glide would creep over its last pixel for a
  // second and then stall a fraction of a unit short (the view ignores moves below a hundredth of a
  // unit). Within half a unit of the page, or once a step no longer moves the view, the rest is
  // covered at once: a glide always comes to rest on its page point.
  const float hidden = HiddenLength();
  if (hidden > 0 && std::abs(target - next) * hidden < SETTLE_UNITS) next = target;
  SetPosition(next);
  float reached = Position();
  if (Approximately(reached, target) || next == target) {
    lerp = false;
  } else if (t > 0 && reached == p) {
    SetPosition(target);
    lerp = false;
  }
}

float SnapScrollRect::HiddenLength() const {
  const int axis = Axis();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  engine::RectTransform* view = scroll && scroll->viewport ? scroll->viewport.get() : nullptr;
  if (!view && scroll) view = scroll->gameObject().GetComponent<engine::RectTransform>();
  if (axis < 0 || !content || !view) return 0;
  const engine::Rect c = content->rect(), v = view->rect();
  return axis == 0 ? c.width - v.width : c.height - v.height;
}

void SnapScrollRect::OnDrag(const engine::PointerEventData&) {
  lerp = false;
}

void SnapScrollRect::OnEndDrag(const engine::PointerEventData&) {
  Bind();
  if (!scroll) return;
  // The velocity along the view's own direction (a column pages with an up or down fling). The
  // content moving right or up lowers the normalised position: toward page 0 when the points rise
  // with the page, away from it when they fall (a column whose first page is its top).
  const float v = Axis() == 1 ? scroll->velocity().y : scroll->velocity().x;
  const bool rising = points.size() < 2 || points.back() >= points.front();
  int page = index;
  if (std::abs(v) > FLING_VELOCITY)
    page = (v > 0) == rising ? index - FLING_PAGES : index + FLING_PAGES;
  else if (Axis() >= 0)
    page = FindNearest(Position(), points);
  index = Clamp(page);
  MoveToPage(index);
}

int SnapScrollRect::FindNearest(float f, const std::vector<float>& array) {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < array.size(); ++i) {
    float d = std::abs(array[i] - f);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool SnapScrollRect::Approximately(float a, float b) {
  float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::abs(b - a) < tolerance;
}

void SnapScrollRect::ScaleEffect(int page, bool animated) {
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content) return;
  engine::GameObject& parent = content->gameObject();
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::GameObject* child = parent.GetChild(i);
    float s = i == page ? scaleItem.scaleTo : scaleItem.scaleNormal;
    if (animated)
      engine::TweenManager::Of(scene()).Scale(*child, s, scaleItem.time);
    else
      child->transform().SetLocalScale({s, s, s});
  }
}

}  // namespace game
