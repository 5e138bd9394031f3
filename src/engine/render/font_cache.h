#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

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
  std::size_t size() const { return fonts_.size(); }

 private:
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
};

}  // namespace engine
