#include "engine/ui/focus_navigator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// Controls whose tops lie this close (pixels) read as one row.
constexpr float ROW_TOLERANCE = 12;
// A slider moves this share of its range per arrow.
constexpr float SLIDER_STEP = 0.1f;
// The ring stands this far (pixels) outside the control.
constexpr float RING_GAP = 4;

// A control that draws nothing (a hidden tap zone) is no place to put the focus: a player without
// a pointer cannot know it is there.
bool Invisible(const GameObject& o) {
  const Graphic* g = o.GetComponent<Graphic>();
  return g && g->color.a <= 0 && o.children().empty();
}

void CollectControls(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  const bool visible = !Invisible(o);
  if (auto* b = o.GetComponent<Button>(); visible && b && b->isActiveAndEnabled() && b->IsInteractable())
    out.push_back(&o);
  else if (auto* s = o.GetComponent<Slider>(); visible && s && s->isActiveAndEnabled() && s->interactable)
    out.push_back(&o);
  for (const auto& child : o.children()) CollectControls(*child, out);
}

bool IsWithin(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

}  // namespace

GameObject* FocusNavigator::focused() const {
  return focused_.get();
}

bool FocusNavigator::Reaches(const GameObject& object, Rect& screen) const {
  auto* rect = object.GetComponent<RectTransform>();
  auto* events = scene().GetService<EventSystem>();
  if (!rect || !events || !object.activeInHierarchy()) return false;
  screen = rect->VisibleScreenRect();
  if (screen.width <= 0 || screen.height <= 0) return false;
  const Graphic* top = events->Raycast(screen.center());
  return top && IsWithin(top->gameObject(), object);
}

std::vector<FocusNavigator::Control> FocusNavigator::Reachable() const {
  std::vector<GameObject*> objects;
  for (const auto& root : scene().roots()) CollectControls(*root, objects);
  std::vector<Control> out;
  for (GameObject* o : objects) {
    Rect screen;
    if (Reaches(*o, screen)) out.push_back({o, screen});
  }
  // Reading order: rows from the top, left to right in a row.
  std::sort(out.begin(), out.end(), [](const Control& a, const Control& b) {
    if (std::abs(a.screen.y - b.screen.y) > ROW_TOLERANCE) return a.screen.y < b.screen.y;
    return a.screen.x < b.screen.x;
  });
  return out;
}

void FocusNavigator::Focus(const Control& control) {
  focused_ = Ref<GameObject>(control.object);
  RectTransform* r = ring.get();
  if (!r) return;
  Canvas* canvas = r->canvas();
  const float unit = canvas ? canvas->unitPixels() : 1.0f;
  const Rect screenBounds = canvas ? canvas->ScreenBounds() : Rect{};
  const Rect s = control.screen;
  r->gameObject().SetActive(true);
  r->SetAnchors({0, 0}, {0, 0});
  r->SetPivot({0, 0});
  r->SetSizeDelta({(s.width + 2 * RING_GAP) / unit, (s.height + 2 * RING_GAP) / unit});
  r->SetAnchoredPosition({(s.x - RING_GAP) / unit, (screenBounds.height - s.yMax() - RING_GAP) / unit});
}

void FocusNavigator::Hide() {
  focused_.reset();
  if (RectTransform* r = ring.get()) r->gameObject().SetActive(false);
}

void FocusNavigator::Step(int direction) {
  const std::vector<Control> controls = Reachable();
  if (controls.empty()) return Hide();
  auto at = std::find_if(controls.begin(), controls.end(),
                         [&](const Control& c) { return c.object == focused_.get(); });
  if (at == controls.end()) return Focus(direction > 0 ? controls.front() : controls.back());
  const auto n = static_cast<std::ptrdiff_t>(controls.size());
  const std::ptrdiff_t next = ((at - controls.begin()) + direction + n) % n;
  Focus(controls[static_cast<std::size_t>(next)]);
}

void FocusNavigator::Move(Vec2 direction) {
  const std::vector<Control> controls = Reachable();
  if (controls.empty()) return Hide();
  auto at = std::find_if(controls.begin(), controls.end(),
                         [&](const Control& c) { return c.object == focused_.get(); });
  if (at == controls.end()) return Focus(controls.front());
  // The nearest control whose middle lies that way, closeness across the way counting double.
  const Vec2 from = at->screen.center();
  const Control* best = nullptr;
  float bestScore = 0;
  for (const Control& c : controls) {
    if (c.object == at->object) continue;
    const Vec2 d = c.screen.center() - from;
    const float along = d.x * direction.x + d.y * direction.y;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    if (along <= 1) continue;
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  if (best) Focus(*best);
}

void FocusNavigator::Press() {
  GameObject* o = focused_.get();
  if (!o) return;
  if (auto* button = o->GetComponent<Button>(); button && button->IsInteractable()) button->onClick.Invoke();
}

void FocusNavigator::LateUpdate() {
  auto* input = scene().GetService<Input>();
  if (!input) return;
  // The pointer is back: its player sees where they tap.
  if (input->pointerPressedThisFrame()) Hide();
  // A control that went away (its window closed) takes the focus with it.
  if (GameObject* o = focused_.get()) {
    Rect screen;
    if (Reaches(*o, screen))
      Focus({o, screen});
    else
      Hide();
  }
  // Typing in a text field: its keys are the field's (Space is a space there, not a press).
  if (input->textInputWanted()) return;
  for (int key : std::vector<int>(input->keysPressed())) {
    Slider* slider = focused_ ? focused_->GetComponent<Slider>() : nullptr;
    switch (key) {
      case SDLK_TAB:
        Step(input->ShiftHeld() ? -1 : 1);
        break;
      case SDLK_LEFT:
      case SDLK_RIGHT:
        if (slider) {
          const float step = (slider->maxValue() - slider->minValue()) * SLIDER_STEP;
          slider->SetValue(slider->value() + (key == SDLK_LEFT ? -step : step));
        } else {
          Move({key == SDLK_LEFT ? -1.0f : 1.0f, 0});
        }
        break;
      case SDLK_UP:
        Move({0, -1});
        break;
      case SDLK_DOWN:
        Move({0, 1});
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        Press();
        break;
      default:
        continue;
    }
    input->ConsumeKey(key);
  }
}

}  // namespace engine
