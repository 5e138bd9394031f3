#include "app/scene/ui_assets.h"

#include "engine/core/log.h"
#include "engine/files/asset_reader.h"
#include "engine/image/image_codec.h"
#include "engine/render/font.h"
#include "engine/render/font_cache.h"

namespace app {
namespace {

// Interface art ships with the game and is at most a screen wide (the map is the largest).
constexpr engine::ImageLimits UI_ART_LIMITS{
    .maxWidth = 4096, .maxHeight = 4096, .maxPixels = 8LL * 1024 * 1024, .maxBytes = 16u << 20};

}  // namespace

std::shared_ptr<engine::Texture> UiAssets::Texture(const std::string& file) const {
  if (auto found = textures_.find(file); found != textures_.end()) return found->second;
  std::string error;
  auto bytes = engine::ReadAsset(assetDir_, "ui/" + file, &error);
  if (!bytes) {
    engine::Log::Warning("interface art ui/" + file + " missing: " + error);
    return nullptr;
  }
  std::shared_ptr<engine::Texture> texture = engine::DecodeImage(*bytes, UI_ART_LIMITS, &error);
  if (!texture) {
    engine::Log::Warning("interface art ui/" + file + " unreadable: " + error);
    return nullptr;
  }
  texture->linearFilter = true;
  textures_.emplace(file, texture);
  return texture;
}

engine::Sprite UiAssets::Sprite(const std::string& file, float left, float bottom, float right,
                                float top) const {
  auto texture = Texture(file);
  if (!texture) return {};
  engine::Sprite sprite = engine::Sprite::FromTexture(std::move(texture));
  sprite.borderLeft = left;
  sprite.borderBottom = bottom;
  sprite.borderRight = right;
  sprite.borderTop = top;
  return sprite;
}

std::shared_ptr<engine::Font> UiAssets::BoldFont() const {
  return engine::FontCache::Of(scene_).Get(assetDir_ + "/fonts/Quicksand-Bold.ttf", FONT_PIXELS);
}

}  // namespace app
