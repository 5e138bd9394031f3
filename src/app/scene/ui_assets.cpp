#include "app/scene/ui_assets.h"

#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/asset_reader.h"
#include "engine/image/image_codec.h"
#include "engine/render/font.h"
#include "engine/render/font_cache.h"

namespace app {
namespace {

// Interface art ships with the game and is at most a screen wide (the map is the largest).
constexpr engine::ImageLimits UI_ART_LIMITS{
    .maxWidth = 4096, .maxHeight = 4096, .maxPixels = 8LL * 1024 * 1024, .maxBytes = 16u << 20};

// The interface art the scene's screens have decoded, by path: screens built apart share a file's
// texture (panels, buttons and icons appear on most of them).
struct DecodedUiArt {
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures;

  static DecodedUiArt& Of(engine::Scene& scene) {
    if (DecodedUiArt* existing = scene.GetService<DecodedUiArt>()) return *existing;
    return scene.AddService(std::make_unique<DecodedUiArt>());
  }
};

}  // namespace

std::shared_ptr<engine::Texture> UiAssets::Texture(const std::string& file) const {
  auto& textures = DecodedUiArt::Of(scene_).textures;
  const std::string key = assetDir_ + "/ui/" + file;
  if (auto found = textures.find(key); found != textures.end()) return found->second;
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
  textures.emplace(key, texture);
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
