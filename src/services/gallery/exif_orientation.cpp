/*
 * Reads the orientation tag from a JPEG's bytes and rearranges decoded RGBA pixels to match it.
 * The two steps are separate: the reader answers 1 whenever it finds nothing usable, and the
 * turning function returns early on 1, so a caller can pass the result straight on. Pixels are
 * copied into a new buffer, which then replaces the texture's own.
 */
#include "services/gallery/exif_orientation.h"

#include <libexif/exif-data.h>

#include <climits>
#include <memory>
#include <vector>

namespace services {
namespace {

struct ExifDataDeleter {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

}  // namespace

int ReadExifOrientation(std::span<const std::uint8_t> jpeg) {
  // libexif takes the length as an unsigned int, so a longer span would be cut by the cast.
  if (jpeg.empty() || jpeg.size() > static_cast<std::size_t>(UINT_MAX)) return 1;
  std::unique_ptr<ExifData, ExifDataDeleter> data(
      exif_data_new_from_data(jpeg.data(), static_cast<unsigned int>(jpeg.size())));
  if (!data) return 1;
  ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  // The type and size are checked first because exif_get_short reads two bytes from the entry's
  // data.
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) return 1;
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
}

void ApplyExifOrientation(engine::Texture& texture, int orientation) {
  if (orientation < 2 || orientation > 8) return;
  const int w = texture.width(), h = texture.height();
  const bool swaps = orientation >= 5;
  const int outW = swaps ? h : w, outH = swaps ? w : h;
  std::vector<std::uint8_t> out(texture.pixels().size());
  const std::uint8_t* in = texture.data();
  // Worked in top-down coordinates (the way the orientation tag reads): output (ox, oy) takes
  // source (sx, sy). Texture rows are stored bottom-up, hence the flips on the way in and out.
  for (int oy = 0; oy < outH; ++oy) {
    for (int ox = 0; ox < outW; ++ox) {
      int sx = ox, sy = oy;
      // Each case maps an output pixel back to its source. With orientation 6 and a 3 x 2 picture
      // the output is 2 x 3, and its top-left (0, 0) takes source (0, 1), the bottom-left.
      switch (orientation) {
        case 2:
          sx = w - 1 - ox;
          break;
        case 3:
          sx = w - 1 - ox;
          sy = h - 1 - oy;
          break;
        case 4:
          sy = h - 1 - oy;
          break;
        case 5:
          sx = oy;
          sy = ox;
          break;
        case 6:
          sx = oy;
          sy = h - 1 - ox;
          break;
        case 7:
          sx = w - 1 - oy;
          sy = h - 1 - ox;
          break;
        case 8:
          sx = w - 1 - oy;
          sy = ox;
          break;
        default:
          break;
      }
      // For that pixel, from is (2 - 1 - 1) * 3 + 0 = 0 and to is (3 - 1 - 0) * 2 + 0 = 4, which
      // is byte 16 at four bytes a pixel.
      const std::size_t from = (static_cast<std::size_t>(h - 1 - sy) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(sx)) *
                               4;
      const std::size_t to = (static_cast<std::size_t>(outH - 1 - oy) * static_cast<std::size_t>(outW) +
                              static_cast<std::size_t>(ox)) *
                             4;
      for (int c = 0; c < 4; ++c)
        out[to + static_cast<std::size_t>(c)] = in[from + static_cast<std::size_t>(c)];
    }
  }
  texture.Replace(outW, outH, std::move(out));
}

}  // namespace services
