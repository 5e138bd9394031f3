#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_item.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/glyph_run_cache.h"
#include "engine/render/render_stats.h"

namespace engine {

class Camera;
class Graphics;
class OverlayDrawer;
class RendererComponent;
class Scene;

// The scene service that draws a frame: clear; every active camera in ascending depth, each with
// the renderers on its layers that its view touches, in drawing order; then the overlays (the
// user-interface canvases) in ascending overlayOrder. Renderers and cameras register themselves
// when enabled, so a frame never walks the scene's objects.
class Renderer {
 public:
  // The scene's renderer, created on first use so that components enabled early still register.
  static Renderer& Get(Scene& scene);

  Color clearColor{0, 0, 0, 1};

  void Render(Scene& scene, Graphics& graphics);

  // Overlays stay registered until removed; removing one while drawing is safe.
  void AddOverlay(OverlayDrawer* overlay);
  void RemoveOverlay(OverlayDrawer* overlay);

  void Register(RendererComponent& renderer);
  void Unregister(RendererComponent& renderer);
  void RegisterCamera(Camera& camera);
  void UnregisterCamera(Camera& camera);

  // The cameras enabled in the scene, in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const RenderStats& lastFrameStats() const { return stats_; }
  std::size_t registeredCount() const { return registry_.size(); }
  // Laid-out label texts shared by every label of the scene.
  GlyphRunCache& glyphRuns() { return glyphRuns_; }
  std::uint64_t NextSerial() { return ++serialCounter_; }

 private:
  void DrawCamera(Camera& camera, Graphics& graphics);
  void DrawOverlays(Graphics& graphics);

  std::vector<RendererComponent*> registry_;
  std::vector<RendererComponent*> snapshot_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> cameraOrder_;
  std::vector<OverlayDrawer*> overlays_;
  std::vector<OverlayDrawer*> overlayOrder_;
  std::vector<DrawItem> items_;
  std::vector<std::unique_ptr<GeometryBatch>> batches_;
  std::vector<int> batchScratch_;
  GlyphRunCache glyphRuns_;
  RenderStats stats_;
  std::uint64_t serialCounter_ = 0;
  std::uint64_t pass_ = 0;
  bool warnedSizeMismatch_ = false;
  bool drawing_ = false;
};

}  // namespace engine
