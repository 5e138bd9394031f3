#pragma once

#include <memory>
#include <string>

#include "engine/image/texture.h"

namespace engine {
class Font;
class Scene;
}  // namespace engine

namespace app {

// Interface art and fonts from the asset folder. A missing file gives an empty sprite or no font,
// with one log line, so a screen still comes up (plainer) instead of the program stopping.
class UiAssets {
 public:
  UiAssets(std::string assetDir, engine::Scene& scene) : assetDir_(std::move(assetDir)), scene_(scene) {}

  // A picture of assets/ui/ with the nine-slice borders that ui/ui.json gives it (none when it gives
  // none). Each file is read and decoded once per scene; later sprites of it, on any screen, share
  // the texture (and its upload).
  engine::Sprite Sprite(const std::string& file) const;
  // The same picture with borders of the caller's own, for art used sliced where the list has none.
  engine::Sprite Sprite(const std::string& file, float left, float bottom, float right, float top) const;
  // The interface font, one per scene: every screen shares its glyph atlas.
  std::shared_ptr<engine::Font> BoldFont() const;

  static constexpr int FONT_PIXELS = 96;

 private:
  std::shared_ptr<engine::Texture> Texture(const std::string& file) const;

  std::string assetDir_;
  engine::Scene& scene_;
};

}  // namespace app
