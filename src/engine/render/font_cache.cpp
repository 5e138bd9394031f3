/*
 * Loads a font the first time its faces and pixel size are requested, then hands out the same
 * shared pointer.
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
  return Get(std::vector<FontFaceSpec>{FontFaceSpec{path, 0, {}}}, pixelSize);
}

std::shared_ptr<Font> FontCache::Get(const std::vector<FontFaceSpec>& faces, int pixelSize) {
  std::string name;
  // Face order is part of the key: a.ttf then b.ttf, both index 0, gives "a.ttf#0|b.ttf#0|", a
  // separate entry from the reverse.
  for (const FontFaceSpec& f : faces) name += f.path + "#" + std::to_string(f.index) + "|";
  auto key = std::make_pair(std::move(name), pixelSize);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  std::shared_ptr<Font> font = Font::Load(faces, pixelSize);
  if (font && !language_.empty()) font->SetLanguage(language_);
  // A null result is stored too, so the lookup above finds it and the load is not repeated.
  return fonts_.emplace(std::move(key), std::move(font)).first->second;
}

void FontCache::SetLanguage(std::string_view language) {
  language_ = std::string(language);
  // Failed loads sit in the map as null.
  for (auto& [key, font] : fonts_)
    if (font) font->SetLanguage(language_);
}

}  // namespace engine
