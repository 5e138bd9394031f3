#pragma once

#include <vector>

namespace engine {

class Canvas;
class Scene;

// The enabled canvases of a scene, for layout and raycasts. A scene service created on first use.
class CanvasRegistry {
 public:
  static CanvasRegistry& Of(Scene& scene);

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  unsigned long NextOrder() { return ++counter_; }
  // Topmost first: highest sortingOrder, then the later-enabled.
  std::vector<Canvas*> TopmostFirst() const;
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void LayoutAll();

 private:
  std::vector<Canvas*> canvases_;
  unsigned long counter_ = 0;
};

}  // namespace engine
