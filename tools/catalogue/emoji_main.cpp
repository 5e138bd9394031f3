// Bakes square pixel pictures from emoji for the bundled catalogue, in the built-in pictures' way:
// composed large, area-averaged down to the grid, colours reduced by median cut.
//
//   catalogue-emoji --manifest FILE --out DIR [--font FILE]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "emoji_font.h"
#include "manifest.h"
#include "palette.h"
#include "raster.h"

namespace {

using namespace bake;

// Lower bound for the side of the working canvas; Compose rounds it up to a multiple of the
// picture's grid.
constexpr int WORK_SIDE = 512;
constexpr int MIN_COLOURS = 4, MAX_COLOURS = 24;

bool Compose(EmojiFont& font, const PictureSpec& spec, Image& out, std::string& error) {
  // Rounding up makes the canvas a whole number of pixels per grid cell and at least WORK_SIDE
  // wide. A grid of 48 gives (512 + 47) / 48 = 11, so a side of 528; a grid of 600 gives factor 1
  // and is drawn at its own size.
  int factor = std::max(1, (WORK_SIDE + spec.grid - 1) / spec.grid);
  int side = spec.grid * factor;
  Image work(side, side);
  for (const EmojiPlacement& e : spec.emoji) {
    const Image* glyph = font.Glyph(e.codePoint);
    if (!glyph) {
      error = "no glyph for an emoji";
      return false;
    }
    // Size is a share of the canvas for the glyph's longer side, so the aspect ratio is kept. At
    // size 0.5 on a 528 canvas, a 136 x 128 glyph is scaled by 264 / 136. The placement's x and y
    // are shares too and mark the centre, hence the half width and height taken off below.
    float longer = static_cast<float>(std::max(glyph->width, glyph->height));
    float scale = e.size * static_cast<float>(side) / longer;
    float w = static_cast<float>(glyph->width) * scale, h = static_cast<float>(glyph->height) * scale;
    DrawScaled(work, *glyph, e.x * static_cast<float>(side) - w / 2, e.y * static_cast<float>(side) - h / 2,
               w, h, e.mirror);
  }
  out = Downsample(work, factor);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestPath, out, fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--manifest")
      manifestPath = argv[i + 1];
    else if (arg == "--out")
      out = argv[i + 1];
    else if (arg == "--font")
      fontPath = argv[i + 1];
  }
  if (manifestPath.empty() || out.empty()) {
    std::fprintf(stderr, "usage: catalogue-emoji --manifest FILE --out DIR [--font FILE]\n");
    return 2;
  }
  std::ifstream in(manifestPath);
  if (!in) {
    std::fprintf(stderr, "catalogue-emoji: cannot read %s\n", manifestPath.c_str());
    return 1;
  }
  // The font is opened before the output folder is made, so a bad font path leaves nothing behind.
  EmojiFont font(fontPath);
  if (!font.ok()) {
    std::fprintf(stderr, "catalogue-emoji: %s\n", font.error().c_str());
    return 1;
  }
  std::filesystem::create_directories(out);
  // A bad line is reported and counted while the rest still bake; any count above zero turns the
  // exit code to 1.
  int problems = 0, lineNumber = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, grid, colours, colon;
    words >> name >> grid >> colours >> colon;
    std::string emoji;
    std::getline(words, emoji);
    // The baker's own manifest reader parses the emoji, through a one-picture level.
    Manifest manifest;
    std::string error;
    // The colon is tested first, so a line of the wrong shape gets the format message and not a
    // parser error. "cat 32 8 : X" reaches the parser as "pic 1 32 8 0 0 1 0 : X".
    if (colon != ":" ||
        !ParseManifest("level Catalogue\npic 1 " + grid + " " + colours + " 0 0 1 0 : " + emoji + "\n",
                       manifest, error)) {
      std::fprintf(stderr, "line %d: %s\n", lineNumber,
                   colon != ":" ? "expected NAME GRID COLOURS : EMOJI" : error.c_str());
      ++problems;
      continue;
    }
    // The manifest is new for this line and holds the one level and picture just built, so index 0
    // is right for both. The reference lives as long as that manifest, to the end of this pass.
    const PictureSpec& spec = manifest.levels[0].pictures[0];
    Image composed;
    if (!Compose(font, spec, composed, error)) {
      std::fprintf(stderr, "line %d: %s\n", lineNumber, error.c_str());
      ++problems;
      continue;
    }
    PaletteOptions palette;
    palette.colours = spec.colours;
    Reduced picture = ReduceColoursAtLeast(composed, palette, MIN_COLOURS, MAX_COLOURS);
    if (!WritePng(out + "/" + name + ".png", picture.width, picture.height, picture.rgba)) {
      std::fprintf(stderr, "cannot write %s/%s.png\n", out.c_str(), name.c_str());
      ++problems;
      continue;
    }
    std::printf("%-10s %3d x %-3d %2d colours, %4d tiles\n", name.c_str(), picture.width, picture.height,
                picture.colours, picture.tiles);
  }
  return problems == 0 ? 0 : 1;
}
