/*
 * Encodes a time lapse as a GIF, decodes it again with giflib and compares the result with the
 * textures it was made from. Reader hands the encoded bytes to the decoder from memory. Play lays
 * the frames over one another as a viewer does and keeps the picture after the first frame and
 * after the last. The test expects the first to be the empty board and the last the finished
 * picture, for a small palette and for one too large for a single GIF colour table.
 */
#include "game/library/replay/time_lapse_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/image/texture.h"
#include "game/board/board_loader.h"
#include "game/library/replay/time_lapse.h"

namespace game {
namespace {

// Source for giflib's read callback, which finds it through UserData. It only points at the bytes,
// so both must outlive the open GIF.
struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
  static int Input(GifFileType* gif, GifByteType* out, int n) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // Near the end fewer bytes are handed over than asked for: with 10 left and 16 wanted, it
    // copies 10 and returns 10. giflib treats the short count as a failed read, so a cut-off file
    // does not decode.
    const int k =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), r->bytes->size() - r->at));
    std::memcpy(out, r->bytes->data() + r->at, static_cast<std::size_t>(k));
    r->at += static_cast<std::size_t>(k);
    return k;
  }
};

// The GIF played to its end: the picture every frame leaves, the frame count and the delays.
struct Played {
  // Delays are in hundredths of a second, the unit GIF uses.
  int width = 0, height = 0, frames = 0, totalDelay = 0, lastDelay = 0;
  std::vector<std::uint32_t> first, last;  // 0xRRGGBB, or 0xFF000000 where nothing was drawn yet
};

Played Play(const std::vector<std::uint8_t>& bytes) {
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, &Reader::Input, &error);
  Played played;
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "the GIF does not decode";
    if (gif) DGifCloseFile(gif, &error);
    return played;
  }
  played.width = gif->SWidth;
  played.height = gif->SHeight;
  played.frames = gif->ImageCount;
  // The top byte marks a pixel as untouched. Drawn colours leave it zero, so drawn black (0)
  // differs from never drawn. The canvas is not cleared between frames, because each one may hold
  // only what changed.
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0xFF000000u);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    played.totalDelay += gcb.DelayTime;
    played.lastDelay = gcb.DelayTime;
    // A frame's own palette takes precedence over the shared one.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    for (int y = 0; y < image.ImageDesc.Height; ++y)
      for (int x = 0; x < image.ImageDesc.Width; ++x) {
        const int index = image.RasterBits[y * image.ImageDesc.Width + x];
        // A transparent index keeps what earlier frames left at this place.
        if (index == gcb.TransparentColor) continue;
        const GifColorType c = map->Colors[index];
        // A frame may cover just part of the canvas, so its offset is added. In a frame 4 wide at
        // Left 2, Top 3, the pixel (1, 1) is raster entry 5 and lands in column 3 of row 4.
        canvas[static_cast<std::size_t>(image.ImageDesc.Top + y) * gif->SWidth + image.ImageDesc.Left + x] =
            static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
      }
    if (i == 0) played.first = canvas;
  }
  played.last = canvas;
  // Closing frees the frames and palettes; everything the caller needs has been copied into played
  // by now.
  DGifCloseFile(gif, &error);
  return played;
}

// Same packing as the canvas, with alpha left out: bytes 100, 100, 100 give 0x646464.
std::uint32_t Rgb(engine::Color c) {
  return static_cast<std::uint32_t>(engine::Color::ToByte(c.r)) << 16 |
         static_cast<std::uint32_t>(engine::Color::ToByte(c.g)) << 8 | engine::Color::ToByte(c.b);
}

TEST(TimeLapseGif, PlaysFromTheEmptyBoardToTheFinishedPictureScaledToSharpSquares) {
  struct Case {
    const char* name;
    int side;
    int colours;  // distinct tile colours
  };
  // A small picture of two colours; one of 300 colours (more than a GIF palette holds).
  for (const Case& c : {Case{"small", 6, 2}, Case{"many colours", 20, 300}}) {
    SCOPED_TRACE(c.name);
    engine::Texture color(c.side, c.side), gray(c.side, c.side);
    gray.Fill(engine::Color::FromBytes(100, 100, 100));
    for (int y = 0; y < c.side; ++y)
      for (int x = 0; x < c.side; ++x) {
        // Numbers the pixels row by row and wraps at the colour count. With side 20, pixel (5, 15)
        // is 305 and gets colour 5. Red alone can tell 256 colours apart, so from 256 on green
        // becomes 80: colour 299 has red 43 and green 80.
        const int n = (y * c.side + x) % c.colours;
        color.SetPixel(x, y,
                       engine::Color::FromBytes(static_cast<std::uint8_t>(n % 256),
                                                static_cast<std::uint8_t>(n / 256 * 80), 40));
      }
    // A transparent pixel is no tile.
    color.SetPixel(0, 0, engine::Color::Clear());
    TimeLapse lapse = TimeLapse::Make(color, gray);
    // One less than the pixel count because of the cleared corner: 35 tiles for side 6, 399 for
    // side 20.
    ASSERT_EQ(lapse.tileCount(), static_cast<std::size_t>(c.side * c.side - 1));
    auto bytes = time_lapse_gif::Encode(lapse);
    ASSERT_TRUE(bytes) << bytes.error();
    const Played played = Play(*bytes);
    const int scale = time_lapse_gif::Scale(c.side);
    EXPECT_GE(played.width, 512);
    // The scale is a whole number, so every tile becomes an equal square. To reach 512, side 6
    // needs at least 86 (516 pixels).
    EXPECT_EQ(played.width, c.side * scale);
    EXPECT_EQ(played.lastDelay, time_lapse_gif::HOLD_CS);
    EXPECT_NEAR(played.totalDelay, TimeLapse::SECONDS * 100 + time_lapse_gif::HOLD_CS, 120);
    const std::uint32_t emptyTile = Rgb(BoardLoader::LightenGray(engine::Color::FromBytes(100, 100, 100)));
    // Texture rows count up from the bottom and GIF rows down from the top, hence the flip. With
    // side 6 and a scale of 86, tile (1, 5) is sampled at row 85, column 86.
    for (int y = 0; y < c.side; ++y)
      for (int x = 0; x < c.side; ++x) {
        // The bottom-left pixel of each square of the GIF (rows run down from the top).
        const std::size_t at = static_cast<std::size_t>((c.side - 1 - y) * scale + scale - 1) * played.width +
                               static_cast<std::size_t>(x * scale);
        if (x == 0 && y == 0) {
          EXPECT_EQ(played.last[at], 0xFF000000u) << "transparent stays transparent";
          continue;
        }
        EXPECT_EQ(played.first[at], emptyTile) << x << ", " << y;
        // The match is exact even with 300 colours, so the encoder may not merge similar ones to
        // fit a palette.
        EXPECT_EQ(played.last[at], Rgb(color.GetPixel(x, y))) << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace game
