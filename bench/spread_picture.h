#pragma once

#include <memory>

#include "engine/image/texture.h"

namespace bench {

// Every pixel a tile, 40 colours spread over the picture.
inline std::shared_ptr<engine::Texture> SpreadPicture(int side) {
  auto texture = std::make_shared<engine::Texture>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int n = (x * 7 + y * 3) % 40;
      texture->SetPixel(x, y, engine::Color::FromBytes(20 + n * 5, 200 - n * 4, (n * 37) % 256));
    }
  return texture;
}

}  // namespace bench
