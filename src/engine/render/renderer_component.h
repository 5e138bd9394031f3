#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fadeable.h"
#include "engine/math/vec.h"

namespace engine {

class DrawContext;
class Renderer;

// Base of everything the cameras draw in the world. A renderer has no per-frame step: it is found
// through the Renderer's registry (joined in OnEnable, left in OnDisable), so disabling a renderer
// is the way to hide it, and no walk over the scene is needed to draw.
class RendererComponent : public Component, public Fadeable {
 public:
  RendererComponent();
  ~RendererComponent() override = default;

  // Drawing order: higher on top.
  int sortingOrder = 0;

  float alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }

  // World-space bounds for culling; false means "always drawn" (no bounds).
  virtual bool WorldBounds(Rect& bounds) const = 0;
  // Puts this renderer's work into the camera's draw list; the default adds one item for Draw.
  virtual void Submit(DrawContext& context);
  // Draws for the camera of `context`.
  virtual void Draw(DrawContext& context) = 0;

  // Creation order, the last tie-breaker of the drawing order.
  std::uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Called once per frame, before any camera, for every registered renderer.
  virtual void PrepareFrame() {}
  // Joining and leaving the drawing while enabled; the default is the Renderer's registry.
  virtual void Attach(Renderer& renderer);
  virtual void Detach(Renderer& renderer);

 protected:
  // The scene's renderer, looked up once.
  Renderer& SceneRenderer();

 private:
  friend class Renderer;

  float alpha_ = 1;
  std::uint64_t serial_;
  bool registered_ = false;
  std::size_t registryIndex_ = 0;  // its place in the Renderer's registry, for O(1) removal
  Renderer* renderer_ = nullptr;
};

}  // namespace engine
