#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_events.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

// Scale effect on the pages of a SnapScrollRect: the current page's item grows to scaleTo, the
// others go back to scaleNormal, over `time` seconds when animated.
struct ScaleItem {
  bool enabled = false;
  float scaleNormal = 1;
  float scaleTo = 1.2f;
  float time = 0.3f;
};

// Turns the ScrollRect on the same object into a row (or column) of pages. After a release the
// view glides to the nearest page; a fast fling jumps seven pages (stopping at the ends). The
// finger always wins: any drag stops the glide. Page indicators, an optional title and the scale
// effect follow the current page.
//
// Positions are the scroll view's normalised position along its direction (horizontal when it
// scrolls both ways); page i sits at points[i], the first at 0 and the last at 1.
class SnapScrollRect : public engine::Component {
 public:
  // A release faster than this (canvas units per second, horizontal) is a fling.
  static constexpr float FLING_VELOCITY = 100;
  static constexpr int FLING_PAGES = 7;
  // A glide this close to its page (canvas units) is on it.
  static constexpr float SETTLE_UNITS = 0.5f;

  int screens = 0;
  std::vector<float> points;
  int speed = 10;
  float stepSize = 0;
  // The scroll view on this object, taken when the component awakes.
  engine::Ref<engine::ScrollRect> scroll;
  bool lerp = false;
  float target = 0;
  int index = 0;

  // Scene values.
  std::vector<engine::Ref<engine::GameObject>> indicators;
  engine::Ref<engine::Text> tabName;
  std::string tabNamePrefix;
  ScaleItem scaleItem;

  engine::UiEvent<int> onPageChanged;

  void InitPoints(int _screens);
  // Shows a page at once (clamped); nothing without pages.
  void SetPage(int pageIndex);
  // Glides to a page (clamped); nothing without pages.
  void MoveToPage(int pageIndex);
  void NextPage();
  void PreviousPage();
  void UpdateIndicator();

  // Drag notices of the scroll view (it raises them; tests may call them directly).
  void OnDrag(const engine::PointerEventData& data);
  void OnEndDrag(const engine::PointerEventData& data);

  // Index of the entry nearest to f; the first wins on equal distances; 0 for an empty array.
  static int FindNearest(float f, const std::vector<float>& array);
  // |a - b| below max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
  static bool Approximately(float a, float b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Takes the scroll view of this object and listens to its drags (once).
  void Bind();
  void PlayClick();
  int Clamp(int pageIndex) const;
  // 0 horizontal, 1 vertical, -1 neither.
  int Axis() const;
  float Position() const;
  // Content units the view can scroll along its direction (content minus view).
  float HiddenLength() const;
  void SetPosition(float p);
  void GoToPage(int pageIndex, bool glide);
  void ScaleEffect(int page, bool animated);
};

}  // namespace game
