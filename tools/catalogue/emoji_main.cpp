// Bakes square pixel pictures from emoji for the bundled catalogue, in the built-in pictures' way:
// composed large, area-averaged down to the grid, colours reduced by median cut.
//
//   catalogue-emoji --manifest FILE --out DIR [--sheets DIR] [--font FILE]
//
// Writes DIR/NAME.png per manifest line and DIR/index.txt (NAME CATEGORY [Display name], in
// manifest order), which catalogue-build reads; --sheets also writes a contact sheet per category.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_sheet.h"
#include "emoji_font.h"
#include "manifest.h"
#include "palette.h"
#include "raster.h"

namespace {

using namespace bake;

// The least side of the canvas on which emoji are composed before they are scaled down.
constexpr int WORK_SIDE = 512;
constexpr int MIN_COLOURS = 4, MAX_COLOURS = 24;

// One manifest line that was read, kept for the index and the sheets.
struct Entry {
  // An empty display name is left to catalogue-build, which makes one from the name.
  std::string name, category, displayName;
  PictureSpec spec;
};

// Places each emoji on a large canvas in the order listed, then averages the canvas down to the
// grid. A missing glyph fails the whole picture and leaves `out` untouched.
bool Compose(EmojiFont& font, const PictureSpec& spec, Image& out, std::string& error) {
  // Rounded up so that the canvas is an exact multiple of the grid: a grid of 48 gives a factor of
  // 11 and a side of 528.
  int factor = std::max(1, (WORK_SIDE + spec.grid - 1) / spec.grid);
  int side = spec.grid * factor;
  Image work(side, side);
  for (const EmojiPlacement& e : spec.emoji) {
    const Image* glyph = font.Glyph(e.codePoint);
    if (!glyph) {
      error = "no glyph for an emoji";
      return false;
    }
    float longer = static_cast<float>(std::max(glyph->width, glyph->height));
    // `size` is the share of the canvas that the glyph's longer side takes, and x and y place its
    // centre. On a side of 528, a 128 x 64 glyph of size 0.5 at the middle becomes 264 x 132 with
    // its corner at 132, 198.
    float scale = e.size * static_cast<float>(side) / longer;
    float w = static_cast<float>(glyph->width) * scale, h = static_cast<float>(glyph->height) * scale;
    DrawScaled(work, *glyph, e.x * static_cast<float>(side) - w / 2, e.y * static_cast<float>(side) - h / 2,
               w, h, e.mirror);
  }
  out = Downsample(work, factor);
  return true;
}

// Strips spaces and tabs; a blank text gives an empty one.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// NAME CATEGORY GRID COLOURS : EMOJI... [// Display name]
bool ParseLine(const std::string& line, Entry& entry, std::string& error) {
  std::string body = line, display;
  if (auto comment = line.find("//"); comment != std::string::npos) {
    body = line.substr(0, comment);
    display = Trim(line.substr(comment + 2));
  }
  std::istringstream words(body);
  std::string grid, colours, colon;
  // Missing words stay empty, so a line that is too short is caught by the colon check below. The
  // colon must stand apart: "12:" is not accepted.
  words >> entry.name >> entry.category >> grid >> colours >> colon;
  std::string emoji;
  std::getline(words, emoji);
  if (colon != ":") {
    error = "expected NAME CATEGORY GRID COLOURS : EMOJI";
    return false;
  }
  // The baker's own manifest reader parses the emoji, through a one-picture level.
  Manifest manifest;
  // Grid and colours are passed on as text, not converted here; the other numbers are the same for
  // every picture.
  if (!ParseManifest("level Catalogue\npic 1 " + grid + " " + colours + " 0 0 1 0 : " + emoji + "\n",
                     manifest, error))
    return false;
  entry.spec = manifest.levels[0].pictures[0];
  entry.displayName = display;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestPath, out, sheets, fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  // Flags and values are read in pairs: an unknown flag is skipped with its value, and a last flag
  // without one is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--manifest")
      manifestPath = argv[i + 1];
    else if (arg == "--out")
      out = argv[i + 1];
    else if (arg == "--sheets")
      sheets = argv[i + 1];
    else if (arg == "--font")
      fontPath = argv[i + 1];
  }
  if (manifestPath.empty() || out.empty()) {
    std::fprintf(stderr, "usage: catalogue-emoji --manifest FILE --out DIR [--sheets DIR] [--font FILE]\n");
    return 2;
  }
  std::ifstream in(manifestPath);
  if (!in) {
    std::fprintf(stderr, "catalogue-emoji: cannot read %s\n", manifestPath.c_str());
    return 1;
  }
  // Opened before the output folder is made, so a bad font leaves nothing behind.
  EmojiFont font(fontPath);
  if (!font.ok()) {
    std::fprintf(stderr, "catalogue-emoji: %s\n", font.error().c_str());
    return 1;
  }
  std::filesystem::create_directories(out);
  int problems = 0, lineNumber = 0;
  std::string line;
  std::vector<Entry> entries;
  std::vector<Reduced> pictures;
  while (std::getline(in, line)) {
    ++lineNumber;
    // A comment needs its # in the first column; an indented one is parsed as a picture.
    if (Trim(line).empty() || line[0] == '#') continue;
    Entry entry;
    std::string error;
    Image composed;
    // Compose needs the spec that ParseLine fills, so the order matters. A bad line is reported
    // and counted, and the rest are still baked.
    if (!ParseLine(line, entry, error) || !Compose(font, entry.spec, composed, error)) {
      std::fprintf(stderr, "line %d: %s\n", lineNumber, error.c_str());
      ++problems;
      continue;
    }
    PaletteOptions palette;
    palette.colours = entry.spec.colours;
    Reduced picture = ReduceColoursAtLeast(composed, palette, MIN_COLOURS, MAX_COLOURS);
    // A picture that cannot be written is not kept, so the index names only those whose files were
    // written.
    if (!WritePng(out + "/" + entry.name + ".png", picture.width, picture.height, picture.rgba)) {
      std::fprintf(stderr, "cannot write %s/%s.png\n", out.c_str(), entry.name.c_str());
      ++problems;
      continue;
    }
    std::printf("%-28s %-10s %3d x %-3d %2d colours, %4d tiles\n", entry.name.c_str(), entry.category.c_str(),
                picture.width, picture.height, picture.colours, picture.tiles);
    // The two vectors grow together, so one index finds both the entry and its picture.
    entries.push_back(std::move(entry));
    pictures.push_back(std::move(picture));
  }

  std::ofstream index(out + "/index.txt");
  for (const Entry& e : entries) {
    index << e.name << ' ' << e.category;
    if (!e.displayName.empty()) index << ' ' << e.displayName;
    index << '\n';
  }
  // Flushing here brings out a failed open as well as a failed write while it can still be
  // counted.
  if (!index.flush()) {
    std::fprintf(stderr, "cannot write %s/index.txt\n", out.c_str());
    ++problems;
  }

  if (!sheets.empty()) {
    std::filesystem::create_directories(sheets);
    std::map<std::string, std::vector<catalogue::SheetPicture>> byCategory;
    // The sheets keep pointers into `pictures`, which stay valid because the vector no longer
    // grows.
    for (std::size_t i = 0; i < entries.size(); ++i)
      byCategory[entries[i].category].push_back({entries[i].name, &pictures[i]});
    for (const auto& [category, list] : byCategory) {
      std::string title = category + " - " + std::to_string(list.size()) + " pictures";
      if (!catalogue::WriteCategorySheet(sheets + "/" + category + ".png", title, list)) {
        std::fprintf(stderr, "cannot write the sheet of %s\n", category.c_str());
        ++problems;
      }
    }
  }
  // Any problem gives 1, even though the good pictures and the index may have been written; wrong
  // usage gives 2 above.
  return problems == 0 ? 0 : 1;
}
