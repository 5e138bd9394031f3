/*
 * Loads colour glyphs through FreeType and turns them into float images. The constructor opens
 * library, face and strike in that order; when a step fails, face_ stays null and error_ holds the
 * reason. Glyph then answers null for each code point.
 */
#include "emoji_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace bake {

EmojiFont::EmojiFont(const std::string& path) {
  if (FT_Init_FreeType(&library_) != 0) {
    error_ = "FreeType did not start";
    library_ = nullptr;
    return;
  }
  if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
    error_ = "cannot open font " + path;
    face_ = nullptr;
    return;
  }
  // A bitmap-only font cannot be scaled by FreeType; its first (only) strike is 136 x 128.
  if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0) {
    error_ = "font has no bitmap strike: " + path;
    FT_Done_Face(face_);
    face_ = nullptr;
  }
}

EmojiFont::~EmojiFont() {
  // The face goes first, because closing the library would destroy it too.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

const Image* EmojiFont::Glyph(std::uint32_t codePoint) {
  // A missing glyph is cached as null, so it is not looked up again.
  if (auto it = cache_.find(codePoint); it != cache_.end()) return it->second.get();
  std::unique_ptr<Image> result;
  // Index 0 means the font lacks the character, so a null face takes the same way out.
  FT_UInt index = face_ ? FT_Get_Char_Index(face_, codePoint) : 0;
  if (index != 0 && FT_Load_Glyph(face_, index, FT_LOAD_COLOR) == 0) {
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA && bitmap.width > 0) {
      Image full(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
      for (int y = 0; y < full.height; ++y) {
        // pitch is the row distance in bytes and may be negative, hence the signed offset.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < full.width; ++x) {
          const unsigned char* p = row + x * 4;
          // FreeType hands colour bitmaps over premultiplied, which is what the baker works in.
          full.At(x, y) = {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f};
        }
      }
      result = std::make_unique<Image>(CropToContent(full));
      if (result->width == 0) result.reset();
    }
  }
  // Moving the unique_ptr leaves the image where it is, so this pointer holds as long as the font
  // object.
  const Image* out = result.get();
  cache_[codePoint] = std::move(result);
  return out;
}

}  // namespace bake
