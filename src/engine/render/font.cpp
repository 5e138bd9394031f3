/*
 * Both loaders go through ShapedFont::Open, a single path as a one-entry face list, so callers
 * only handle Font.
 */
#include "engine/render/font.h"

#include "engine/render/shaped_font.h"

namespace engine {

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  return ShapedFont::Open({FontFaceSpec{path, 0, {}}}, pixelSize);
}

std::shared_ptr<Font> Font::Load(const std::vector<FontFaceSpec>& faces, int pixelSize) {
  return ShapedFont::Open(faces, pixelSize);
}

}  // namespace engine
