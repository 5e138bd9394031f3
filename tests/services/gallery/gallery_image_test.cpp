// Loading a photo from the gallery: upright by its EXIF orientation, refused when it is too big,
// damaged or a single pixel thin, and scaled down to the size asked for.

#include "services/gallery/gallery_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_test_support.h"
#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "services/gallery/exif_orientation.h"

namespace {

const std::string DATA = std::string(HUEVILLE_SOURCE_DIR) + "/tests/services/gallery/data/";

// The fixtures' upright picture: red top-left, green top-right, blue bottom-left, yellow
// bottom-right. Texture rows run bottom-up, so the top is y = height - 1.
void ExpectUpright(const engine::Texture& t, const std::string& what) {
  ASSERT_EQ(t.width(), 32) << what;
  ASSERT_EQ(t.height(), 16) << what;
  struct Probe {
    int x, y;
    int r, g, b;
  };
  const Probe probes[] = {
      {4, 12, 224, 32, 32}, {28, 12, 32, 192, 64}, {4, 3, 32, 64, 224}, {28, 3, 240, 208, 32}};
  for (const Probe& p : probes) {
    const engine::Color c = t.GetPixel(p.x, p.y);
    EXPECT_NEAR(engine::Color::ToByte(c.r), p.r, 12) << what << " at " << p.x << ", " << p.y;
    EXPECT_NEAR(engine::Color::ToByte(c.g), p.g, 12) << what << " at " << p.x << ", " << p.y;
    EXPECT_NEAR(engine::Color::ToByte(c.b), p.b, 12) << what << " at " << p.x << ", " << p.y;
  }
}

TEST(GalleryImage, EveryExifOrientationComesOutUpright) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const std::string file = DATA + "orientation_" + std::to_string(orientation) + ".jpg";
    auto bytes = engine::ReadFileBytes(file);
    ASSERT_TRUE(bytes) << file;
    EXPECT_EQ(services::ReadExifOrientation(*bytes), orientation);
    std::string error;
    auto texture = services::LoadGalleryImage(file, -1, &error);
    ASSERT_TRUE(texture) << error;
    ExpectUpright(*texture, "orientation " + std::to_string(orientation));
  }
  // A PNG has no EXIF block: taken as it is.
  auto png = services::LoadGalleryImage(DATA + "upright.png", -1);
  ASSERT_TRUE(png);
  ExpectUpright(*png, "upright.png");
}

TEST(GalleryImage, NoOrIllFormedExifReadsAsUpright) {
  const std::uint8_t noExif[] = {0xFF, 0xD8, 0xFF, 0xD9};
  EXPECT_EQ(services::ReadExifOrientation(noExif), 1);
  EXPECT_EQ(services::ReadExifOrientation({}), 1);
}

TEST(GalleryImage, ScaledDownToTheLargestSizeAsked) {
  auto texture = services::LoadGalleryImage(DATA + "orientation_6.jpg", 8);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_EQ(texture->height(), 4);
}

// A PNG signature and IHDR claiming a size, with no pixel data behind it.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 255);
  b += std::string("\x08\x06\0\0\0", 5);
  b += std::string(4, '\0');
  return b;
}

TEST(GalleryImage, RefusesWhatCannotBeAPicture) {
  app::testing::TempDir dir;
  app::testing::WriteText(dir / "notes.jpg", "not a picture at all");
  app::testing::WriteText(dir / "huge.png", PngHeader(8000, 7000));  // 56 megapixels, refused unread
  app::testing::WriteText(dir / "truncated.png", PngHeader(100, 100));
  engine::Texture thin(1, 300);
  ASSERT_TRUE(engine::SavePngFile(dir / "thin.png", thin));
  engine::Texture flat(400, 1);
  ASSERT_TRUE(engine::SavePngFile(dir / "flat.png", flat));
  // Over 64 MiB: refused by its size before a byte is read (a sparse file costs no disk).
  { std::ofstream(dir / "big.jpg"); }
  std::filesystem::resize_file(dir / "big.jpg", (64u << 20) + 1);

  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {{"missing.png", "missing.png"},
                        {"notes.jpg", "neither PNG nor JPEG"},
                        {"huge.png", "over the limit of 50000000 pixels"},
                        {"truncated.png", "PNG chunk IHDR fails its CRC check"},
                        {"thin.png", "too thin"},
                        {"flat.png", "too thin"},
                        {"big.jpg", "over the limit"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(services::LoadGalleryImage(dir / c.file, -1, &error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
}

}  // namespace
