#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/image/texture.h"

namespace engine {
class Font;
}

namespace app {

// Interface art and fonts from the asset folder. A missing file gives an empty sprite or no font,
// with one log line, so a screen still comes up (plainer) instead of the program stopping.
class UiAssets {
 public:
  explicit UiAssets(std::string assetDir) : assetDir_(std::move(assetDir)) {}

  // A picture of assets/ui/ with the nine-slice borders that ui/ui.json gives it (none when it gives
  // none). Each file is read and decoded once; later sprites of it share the texture (and its upload).
  engine::Sprite Sprite(const std::string& file) const;
  // The same picture with borders of the caller's own, for art used sliced where the list has none.
  engine::Sprite Sprite(const std::string& file, float left, float bottom, float right, float top) const;
  // The interface font, rasterised once per size and shared.
  std::shared_ptr<engine::Font> BoldFont() const;

  static constexpr int FONT_PIXELS = 96;

 private:
  struct Slice {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  std::shared_ptr<engine::Texture> Texture(const std::string& file) const;
  const std::unordered_map<std::string, Slice>& Slices() const;

  std::string assetDir_;
  mutable std::shared_ptr<engine::Font> bold_;
  mutable std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures_;
  mutable std::optional<std::unordered_map<std::string, Slice>> slices_;
};

}  // namespace app
