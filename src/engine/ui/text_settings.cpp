/*
 * Keeps a scene's text size in a service created on first use; the version grows only when the
 * clamped scale differs from the current one.
 */
#include "engine/ui/text_settings.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"

namespace engine {

TextSettings& TextSettings::Of(Scene& scene) {
  if (TextSettings* existing = scene.GetService<TextSettings>()) return *existing;
  return scene.AddService(std::make_unique<TextSettings>());
}

void TextSettings::SetScale(float scale) {
  scale = std::clamp(scale, MIN_SCALE, MAX_SCALE);
  if (scale == scale_) return;
  scale_ = scale;
  ++version_;
}

}  // namespace engine
