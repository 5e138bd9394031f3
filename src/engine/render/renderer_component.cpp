#include "engine/render/renderer_component.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"

namespace engine {

RendererComponent::RendererComponent() : serial_(0) {
  DisableUpdates();
}

void RendererComponent::Submit(DrawContext& context) {
  context.AddItem(*this, sortingOrder, transform().position().z, serial_);
}

// The scene's renderer lives as long as the scene (services are never removed), so it is looked up
// once: pooled labels are switched on by the thousand.
Renderer& RendererComponent::SceneRenderer() {
  if (!renderer_) renderer_ = &Renderer::Get(scene());
  return *renderer_;
}

void RendererComponent::OnEnable() {
  Renderer& renderer = SceneRenderer();
  // Creation order for ties in the drawing order: the first time the renderer is enabled.
  if (serial_ == 0) serial_ = renderer.NextSerial();
  Attach(renderer);
}

void RendererComponent::OnDisable() {
  Detach(SceneRenderer());
}

void RendererComponent::Attach(Renderer& renderer) {
  renderer.Register(*this);
}
void RendererComponent::Detach(Renderer& renderer) {
  renderer.Unregister(*this);
}

}  // namespace engine
