/*
 * Cuts the square seen through the frame out of the photo's pixels and returns it as a new
 * texture, or null when the input cannot supply one.
 */
#include "game/create/frame_crop.h"

#include <algorithm>
#include <cstring>

#include "game/create/photo_fit.h"

namespace game {

int FrameSide(float scale) {
  return RoundHalfEven(static_cast<float>(FRAME_SIZE) / scale);
}

std::shared_ptr<engine::Texture> CropFrame(const std::vector<std::uint8_t>& photo, int photoWidth,
                                           int photoHeight, engine::Vec2 position, float scale) {
  // Limiting the side to both photo dimensions keeps the upper bounds of the clamps below from
  // going negative, which std::clamp needs.
  const int side = std::min({FrameSide(scale), photoWidth, photoHeight});
  if (side <= 0 ||
      photo.size() < static_cast<std::size_t>(photoWidth) * static_cast<std::size_t>(photoHeight) * 4)
    return nullptr;
  // A photo lying 33 units below the frame (y = -33) starts at row 33 at scale 1; at scale 2 it is
  // 16.5, which rounds to the even 16.
  const int row0 = std::clamp(RoundHalfEven(-position.y / scale), 0, photoHeight - side);
  const int col0 = std::clamp(RoundHalfEven(-position.x / scale), 0, photoWidth - side);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(side) * 4;
  for (int i = 0; i < side; ++i) {
    // Pixels before the row's first one, times 4 bytes each.
    const std::size_t from = (static_cast<std::size_t>(col0) +
                              static_cast<std::size_t>(row0 + i) * static_cast<std::size_t>(photoWidth)) *
                             4;
    std::memcpy(&pixels[static_cast<std::size_t>(i) * rowBytes], &photo[from], rowBytes);
  }
  return std::make_shared<engine::Texture>(side, side, std::move(pixels));
}

}  // namespace game
