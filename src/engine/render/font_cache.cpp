/*
 * Finds or creates the scene's FontCache service and loads a font when its path and size are first
 * requested.
 */
#include "engine/render/font_cache.h"

#include "engine/core/scene.h"
#include "engine/render/font.h"

namespace engine {

FontCache& FontCache::Of(Scene& scene) {
  if (FontCache* existing = scene.GetService<FontCache>()) return *existing;
  return scene.AddService(std::make_unique<FontCache>());
}

std::shared_ptr<Font> FontCache::Get(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // A null result is stored too, which prevents another attempt.
  return fonts_.emplace(std::move(key), Font::Load(path, pixelSize)).first->second;
}

}  // namespace engine
