#include "engine/render/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/log.h"
#include "engine/files/asset_reader.h"

namespace engine {

namespace {

// The largest font the game would ship (a full CJK collection is about 20 MB).
constexpr std::int64_t MAX_FONT_BYTES = 64 << 20;

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const FontFaceSpec& spec, int pixelSize) {
  if (pixelSize <= 0 || pixelSize > 512) {
    Log::Error("Font: pixel size " + std::to_string(pixelSize) + " is out of range for " + spec.path);
    return nullptr;
  }
  std::unique_ptr<FontFace> f(new FontFace());
  f->spec_ = spec;
  // Through SDL_RWops, so that phones can read fonts from the app's packaged assets.
  auto bytes = ReadThroughSdl(spec.path, MAX_FONT_BYTES);
  if (!bytes) {
    Log::Error("Font: cannot open " + spec.path + ": " + bytes.error());
    return nullptr;
  }
  f->bytes_ = std::move(*bytes);
  if (FT_Init_FreeType(&f->library_) != 0) {
    Log::Error("Font: FreeType cannot start");
    return nullptr;
  }
  if (FT_New_Memory_Face(f->library_, f->bytes_.data(), static_cast<FT_Long>(f->bytes_.size()), spec.index,
                         &f->face_) != 0) {
    f->face_ = nullptr;
    Log::Error("Font: cannot read " + spec.path + " (face " + std::to_string(spec.index) + ")");
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(f->face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    Log::Error("Font: " + spec.path + " has no size " + std::to_string(pixelSize));
    return nullptr;
  }
  f->shaper_ = hb_ft_font_create_referenced(f->face_);
  hb_ft_font_set_load_flags(f->shaper_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
  return f;
}

FontFace::~FontFace() {
  if (shaper_) hb_font_destroy(shaper_);
  // The HarfBuzz font held its own reference to the face; this drops the first one.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

unsigned FontFace::GlyphIndex(char32_t cp) const {
  return FT_Get_Char_Index(face_, static_cast<FT_ULong>(cp));
}

float FontFace::lineHeight() const {
  return static_cast<float>(face_->size->metrics.height) / 64.0f;
}

float FontFace::ascent() const {
  return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
}

}  // namespace engine
