#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "raster.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace bake {

// Colour emoji from a bitmap font (CBDT): each glyph comes as one fixed-size BGRA bitmap, so the
// font's only strike is selected and every glyph is scaled by the baker afterwards.
class EmojiFont {
 public:
  explicit EmojiFont(const std::string& path);
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  bool ok() const { return face_ != nullptr; }
  const std::string& error() const { return error_; }

  // The glyph of a single code point cropped to its visible pixels (premultiplied), or null when
  // the font has no such glyph. Results are kept, since scenes reuse the same emoji often.
  const Image* Glyph(std::uint32_t codePoint);

 private:
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::string error_;
  std::map<std::uint32_t, std::unique_ptr<Image>> cache_;
};

}  // namespace bake
