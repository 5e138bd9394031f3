#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/font_face.h"

namespace engine {

class Font;
class Scene;

// The scene's fonts, one per file and pixel size: every screen that asks for the same font shares
// its glyph atlas (and the one upload of it). A file that cannot be read is tried once.
class FontCache {
 public:
  static FontCache& Of(Scene& scene);

  // Null, with one log line at the first request, when the file cannot be read.
  std::shared_ptr<Font> Get(const std::string& path, int pixelSize);
  // A font of several faces (see Font::Load), shared the same way.
  std::shared_ptr<Font> Get(const std::vector<FontFaceSpec>& faces, int pixelSize);
  std::size_t size() const { return fonts_.size(); }

  // Tells every font, and every font made later, the language of the text to come.
  void SetLanguage(std::string_view language);

 private:
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
  std::string language_;
};

}  // namespace engine
