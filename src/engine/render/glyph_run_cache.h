#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/glyph_run.h"

namespace engine {

class Font;

// Laid-out lines shared by every label with the same text and font, so 16,000 tile numbers cost a
// few dozen layouts. Runs stay valid for the labels that hold them even after the cache is trimmed.
class GlyphRunCache {
 public:
  std::shared_ptr<const GlyphRun> Get(const std::shared_ptr<Font>& font, std::string_view text);
  std::size_t size() const { return runs_.size(); }
  void Clear() { runs_.clear(); }

  // Builds a run without caching it.
  static std::shared_ptr<const GlyphRun> Layout(const Font& font, std::string_view text);

 private:
  // Beyond this many distinct texts (labels that count up, say) the cache starts over.
  static constexpr std::size_t MAX_RUNS = 4096;

  struct Entry {
    std::shared_ptr<Font> font;  // keeps the key's address meaning the same font
    std::shared_ptr<const GlyphRun> run;
  };
  std::map<std::pair<const Font*, std::string>, Entry, std::less<>> runs_;
};

}  // namespace engine
