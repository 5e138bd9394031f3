#include "engine/ui/lazy_art.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/files/asset_reader.h"
#include "engine/image/image_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// Scene art is at most the map picture's size; anything larger in the asset folder is damage.
constexpr engine::ImageLimits ART_LIMITS{
    .maxWidth = 2048, .maxHeight = 2048, .maxPixels = 2048 * 2048, .maxBytes = 16u << 20};

std::shared_ptr<engine::Texture> Read(const std::string& assetDir, const std::string& file) {
  auto bytes = engine::ReadAsset(assetDir, file);
  if (!bytes) {
    engine::Log::Warning("scene art " + file + " missing: " + bytes.error());
    return nullptr;
  }
  // Decoded when first drawn: pieces of a scene that the view does not reach wait until it does.
  auto decoded = engine::DecodeImageOnFirstUse(std::move(*bytes), ART_LIMITS, "scene art " + file);
  if (!decoded) {
    engine::Log::Warning("scene art " + file + " unreadable: " + decoded.error());
    return nullptr;
  }
  std::shared_ptr<engine::Texture> texture = *std::move(decoded);
  texture->SetName(file);
  return texture;
}

}  // namespace

void LazyArt::Load() {
  if (loaded_) return;
  loaded_ = true;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures;
  for (const Piece& piece : pieces) {
    auto [it, fresh] = textures.try_emplace(piece.file);
    if (fresh) it->second = Read(assetDir, piece.file);
    if (!it->second) continue;
    if (piece.linear) it->second->linearFilter = true;
    engine::Sprite sprite = engine::Sprite::FromTexture(it->second, {0.5f, 0.5f}, piece.pixelsPerUnit);
    if (piece.part.width > 0 && piece.part.height > 0) sprite.rect = piece.part;
    sprite.borderLeft = piece.borders[0];
    sprite.borderBottom = piece.borders[1];
    sprite.borderRight = piece.borders[2];
    sprite.borderTop = piece.borders[3];
    if (engine::SpriteRenderer* renderer = piece.renderer.get()) renderer->sprite = sprite;
    if (engine::Image* image = piece.image.get()) image->sprite = sprite;
  }
}

}  // namespace engine
