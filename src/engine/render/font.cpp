/*
 * Routes Font::Load to TtfFont, so callers need only the Font interface.
 */
#include "engine/render/font.h"

#include "engine/render/ttf_font.h"

namespace engine {

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  return TtfFont::Open(path, pixelSize);
}

}  // namespace engine
