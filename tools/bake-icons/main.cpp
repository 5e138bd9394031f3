// Bakes the game's desktop icon in every hicolor size from one of its own pictures: the paint
// bucket of the beach club, enlarged by whole pixels (so it stays crisp pixel art) on the home
// screen's cream, in a rounded square.
//
//   bake-icons [ASSET_DIR]     (default: the source tree's assets/)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"

namespace {

constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr const char* SOURCE = "pictures/BeachClub/1.png";
constexpr const char* ICON_NAME = "org.hueville.hueville.png";
constexpr int WINDOW_ICON_SIZE = 128;
constexpr engine::Color CREAM = engine::Color::FromBytes(252, 242, 232);
// The picture fills this share of the icon; the rest is the cream margin.
constexpr float PICTURE_SHARE = 0.8f;
constexpr float CORNER_SHARE = 0.18f;

bool InRoundedSquare(int x, int y, int n) {
  const float r = CORNER_SHARE * static_cast<float>(n);
  const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
  const float cx = std::clamp(fx, r, static_cast<float>(n) - r),
              cy = std::clamp(fy, r, static_cast<float>(n) - r);
  return (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= r * r;
}

engine::Texture Bake(const engine::Texture& picture, int n) {
  engine::Texture icon(n, n);
  const int side = std::max(picture.width(), picture.height());
  // The smallest sizes show the picture alone, without a margin it has no room for.
  const int scale = std::max(1, static_cast<int>(static_cast<float>(n) * PICTURE_SHARE) / side);
  const bool margin = side * scale < n;
  const int x0 = (n - picture.width() * scale) / 2, y0 = (n - picture.height() * scale) / 2;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      engine::Color c = margin && InRoundedSquare(x, y, n) ? CREAM : engine::Color::Clear();
      const int px = (x - x0) / scale, py = (y - y0) / scale;
      if (x >= x0 && y >= y0 && px < picture.width() && py < picture.height()) {
        const engine::Color p = picture.GetPixel(px, py);
        c = c.a > 0 ? engine::Color::Lerp(c, {p.r, p.g, p.b, 1}, p.a) : p;
      }
      icon.SetPixel(x, y, c);
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string assets = argc > 1 ? argv[1] : std::string(HUEVILLE_SOURCE_DIR) + "/assets";
  const std::shared_ptr<engine::Texture> picture =
      engine::LoadImageFile(assets + "/" + SOURCE).value_or(nullptr);
  if (!picture) {
    std::fprintf(stderr, "bake-icons: cannot read %s/%s\n", assets.c_str(), SOURCE);
    return 1;
  }
  for (int n : SIZES) {
    const std::string folder =
        assets + "/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
    auto created = engine::CreateFolders(folder);
    if (!created || !engine::SavePngFile(folder + "/" + ICON_NAME, Bake(*picture, n))) {
      std::fprintf(stderr, "bake-icons: cannot write %s: %s\n", folder.c_str(), created.error().c_str());
      return 1;
    }
  }
  // The window's own icon (SDL_SetWindowIcon), read from the asset folder wherever it is installed.
  if (!engine::SavePngFile(assets + "/window-icon.png", Bake(*picture, WINDOW_ICON_SIZE))) {
    std::fprintf(stderr, "bake-icons: cannot write %s/window-icon.png\n", assets.c_str());
    return 1;
  }
  std::printf("bake-icons: %zu sizes written under %s/icons/hicolor, and window-icon.png\n", std::size(SIZES),
              assets.c_str());
  return 0;
}
