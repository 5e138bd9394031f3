// Bakes the built-in pictures of every level from emoji, as manifest.txt describes them, plus a
// contact sheet per level and the level scene descriptions with their previews.
//
//   bake-pictures [--root DIR] [--manifest FILE] [--font FILE] [--level NAME] [--numbered DIR]
//
// DIR is the repository root (default "."). --numbered also writes scene previews with element
// numbers drawn on, for placing things.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "emoji_font.h"
#include "engine/files/atomic_file.h"
#include "level_scene.h"
#include "manifest.h"
#include "palette.h"

namespace {

using namespace bake;

// Composition happens at about this many pixels per side before the area-averaged scale-down.
constexpr int WORK_SIDE = 512;
// A picture below this, or outside the colour range, is reported as a problem but still written.
constexpr int MIN_TILES = 60;
// These limits are handed to the colour reduction and checked again on its result.
constexpr int MIN_COLOURS = 4, MAX_COLOURS = 24;

// An empty manifest stands for the default path under root, an empty onlyLevel for all levels, and
// an empty numberedDir for no numbered previews.
struct Options {
  std::string root = ".";
  std::string manifest;
  std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  std::string onlyLevel;
  std::string numberedDir;
};

// False, after printing the usage, on an unknown argument or a flag without its value. A repeated
// flag keeps the last value.
bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it. The && in the chain below calls this only for
    // the flag that matched, so nothing else is consumed.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    bool ok = (a == "--root" && value(o.root)) || (a == "--manifest" && value(o.manifest)) ||
              (a == "--font" && value(o.font)) || (a == "--level" && value(o.onlyLevel)) ||
              (a == "--numbered" && value(o.numberedDir));
    if (!ok) {
      std::fprintf(stderr,
                   "usage: bake-pictures [--root DIR] [--manifest FILE] [--font FILE] [--level NAME] "
                   "[--numbered DIR]\n");
      return false;
    }
  }
  // Done after the loop so that --root counts wherever it stands on the command line.
  if (o.manifest.empty()) o.manifest = o.root + "/tools/bake-pictures/manifest.txt";
  return true;
}

// Lays out the emoji on a square work canvas and scales it down to the picture's grid.
bool Compose(EmojiFont& font, const PictureSpec& spec, Image& out, std::string& error) {
  // Rounded up, so the work canvas is a whole multiple of the grid and at least WORK_SIDE wide: a
  // grid of 24 gives factor 22 and a side of 528. Each final pixel then averages a whole block.
  // The grid must be above zero.
  int factor = std::max(1, (WORK_SIDE + spec.grid - 1) / spec.grid);
  int side = spec.grid * factor;
  Image work(side, side);
  for (const EmojiPlacement& e : spec.emoji) {
    // Null means the font lacks the emoji. The whole picture then fails, and `out` is left
    // untouched.
    const Image* glyph = font.Glyph(e.codePoint);
    if (!glyph) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%X", e.codePoint);
      error = std::string("no glyph for U+") + buf;
      return false;
    }
    // The emoji's size is the share of the canvas its longer side takes, so proportions are kept:
    // size 0.5 on a side of 528 makes the longer side 264. Its x and y are shares too and mark the
    // centre, hence the half width and height taken off below.
    float longer = static_cast<float>(std::max(glyph->width, glyph->height));
    float scale = e.size * static_cast<float>(side) / longer;
    float w = static_cast<float>(glyph->width) * scale, h = static_cast<float>(glyph->height) * scale;
    DrawScaled(work, *glyph, e.x * static_cast<float>(side) - w / 2, e.y * static_cast<float>(side) - h / 2,
               w, h, e.mirror);
  }
  out = Downsample(work, factor);
  return true;
}

// Checks what the game relies on: pictures 1..N without gaps, parts that name real elements.
bool CheckLevel(const LevelSpec& level, std::string& error) {
  // Numbers must equal position + 1. The range check on parts below depends on this, as it
  // compares element numbers with the count of pictures.
  for (std::size_t i = 0; i < level.pictures.size(); ++i) {
    if (level.pictures[i].number != static_cast<int>(i) + 1) {
      error = level.name + ": picture on line " + std::to_string(level.pictures[i].line) +
              " should be number " + std::to_string(i + 1);
      return false;
    }
  }
  std::set<std::string> names;
  for (const PartSpec& part : level.parts) {
    // insert() reports false for a name already seen, so this one condition covers both a bad
    // element number and a duplicate name.
    if (part.element < 1 || part.element > static_cast<int>(level.pictures.size()) ||
        !names.insert(part.name).second) {
      error = level.name + ": part " + part.name + " on line " + std::to_string(part.line) +
              " is a duplicate or names no element";
      return false;
    }
  }
  return true;
}

// What one worker hands back. The log is collected rather than printed, so that lines of levels
// baked at the same time don't mix.
struct LevelResult {
  std::string log;
  int problems = 0;
  int baked = 0;
};

// printf-like, so the compiler checks every format against its arguments.
[[gnu::format(printf, 2, 3)]] void Report(LevelResult& r, const char* format, ...) {
  // A longer message is cut at 511 characters, not overrun.
  char buf[512];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  r.log += buf;
}

// Bakes one level: its pictures, contact sheet and scene. Levels share nothing, so each runs on
// its own thread with its own font face.
LevelResult BakeLevel(const LevelSpec& level, const Options& options) {
  LevelResult result;
  std::string error;
  EmojiFont font(options.font);
  if (!font.ok()) {
    Report(result, "%s\n", font.error().c_str());
    ++result.problems;
    return result;
  }
  // Checked before any folder or file of the level is made, so a faulty manifest entry leaves the
  // level's earlier output as it was.
  if (!CheckLevel(level, error)) {
    Report(result, "%s\n", error.c_str());
    ++result.problems;
    return result;
  }
  std::string pictureDir = options.root + "/assets/pictures/" + level.name;
  std::filesystem::create_directories(pictureDir);
  std::filesystem::create_directories(options.root + "/docs/content");

  // What the game reads of the manifest: each picture's version and name.
  {
    std::string index = "# N VERSION NAME, baked from tools/bake-pictures/manifest.txt\n";
    for (const PictureSpec& spec : level.pictures)
      index += std::to_string(spec.number) + " " + std::to_string(spec.version) + " " + spec.name + "\n";
    if (auto written = engine::WriteFileAtomic(pictureDir + "/pictures.txt", index); !written) {
      Report(result, "cannot write %s/pictures.txt: %s\n", pictureDir.c_str(), written.error().c_str());
      ++result.problems;
    }
  }

  // Sized once, before the loop: byNumber and sheet hold pointers into this vector, and growing it
  // would leave them dangling.
  std::vector<Reduced> reduced(level.pictures.size());
  std::map<int, const Reduced*> byNumber;
  std::vector<SheetEntry> sheet;
  // Start values that the first baked picture replaces.
  int fewest = 1 << 30, most = 0;
  for (std::size_t i = 0; i < level.pictures.size(); ++i) {
    const PictureSpec& spec = level.pictures[i];
    Image composed;
    // A picture that can't be composed is skipped, but the loop goes on, so one run reports the
    // trouble with every picture of the level.
    if (!Compose(font, spec, composed, error)) {
      Report(result, "%s %d (line %d): %s\n", level.name.c_str(), spec.number, spec.line, error.c_str());
      ++result.problems;
      continue;
    }
    PaletteOptions palette;
    palette.colours = spec.colours;
    reduced[i] = ReduceColoursAtLeast(composed, palette, MIN_COLOURS, MAX_COLOURS);
    const Reduced& pic = reduced[i];
    if (pic.tiles < MIN_TILES || pic.colours < MIN_COLOURS || pic.colours > MAX_COLOURS) {
      Report(result, "%s %d (line %d): %d tiles, %d colours is outside %d+ tiles, %d..%d colours\n",
             level.name.c_str(), spec.number, spec.line, pic.tiles, pic.colours, MIN_TILES, MIN_COLOURS,
             MAX_COLOURS);
      ++result.problems;
    }
    std::string base = pictureDir + "/" + std::to_string(spec.number);
    // The gray twin is only tried once the colour picture is written; either failure gives the
    // same message and counts as one problem.
    if (!WritePng(base + ".png", pic.width, pic.height, pic.rgba) ||
        !WritePng(base + "_gray.png", pic.width, pic.height, GrayTwin(pic))) {
      Report(result, "cannot write %s.png\n", base.c_str());
      ++result.problems;
    }
    byNumber[spec.number] = &pic;
    sheet.push_back({spec.number, &pic});
    fewest = std::min(fewest, pic.tiles);
    most = std::max(most, pic.tiles);
    ++result.baked;
  }
  // With a picture missing, the contact sheet would have a gap and WriteLevelScene would throw
  // when looking it up. The problem is already counted, so the level ends here without its summary
  // line.
  if (byNumber.size() != level.pictures.size()) return result;
  // Asks for a spread of sizes within the level: with a smallest picture of 80 tiles the largest
  // needs at least 800. A miss is counted, but the sheet and scene are still written.
  if (most < 10 * fewest) {
    Report(result, "%s: largest picture has %d tiles, under 10x the smallest (%d)\n", level.name.c_str(),
           most, fewest);
    ++result.problems;
  }
  if (!WriteContactSheet(options.root + "/docs/content/" + level.name + ".png", level.name, sheet)) {
    Report(result, "cannot write the contact sheet of %s\n", level.name.c_str());
    ++result.problems;
  }
  // Left empty, this tells WriteLevelScene to skip the numbered preview.
  std::string numbered;
  if (!options.numberedDir.empty()) {
    std::filesystem::create_directories(options.numberedDir);
    numbered = options.numberedDir + "/" + level.name + "_numbered.png";
  }
  if (!WriteLevelScene(level, byNumber, options.root + "/assets/levels/" + level.name,
                       options.root + "/docs/content/" + level.name + "_scene.png", numbered, error)) {
    Report(result, "%s: %s\n", level.name.c_str(), error.c_str());
    ++result.problems;
  }
  Report(result, "%-15s %3zu pictures, %zu parts, tiles %d .. %d\n", level.name.c_str(),
         level.pictures.size(), level.parts.size(), fewest, most);
  return result;
}

}  // namespace

// Returns 2 for a wrong command line, 1 when the manifest can't be used, no level matches or any
// level had a problem, and 0 otherwise.
int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) return 2;
  auto started = std::chrono::steady_clock::now();

  auto text = engine::ReadFileBytes(options.manifest);
  if (!text) {
    std::fprintf(stderr, "cannot read %s\n", options.manifest.c_str());
    return 1;
  }
  Manifest manifest;
  std::string error;
  if (!ParseManifest(std::string(text->begin(), text->end()), manifest, error)) {
    std::fprintf(stderr, "%s: %s\n", options.manifest.c_str(), error.c_str());
    return 1;
  }
  // These point into manifest.levels, so the manifest must stay unchanged until the workers have
  // ended.
  std::vector<const LevelSpec*> levels;
  for (const LevelSpec& level : manifest.levels)
    if (options.onlyLevel.empty() || level.name == options.onlyLevel) levels.push_back(&level);
  if (levels.empty()) {
    std::fprintf(stderr, "no level to bake\n");
    return 1;
  }

  // One slot per level, made before the threads start. Each worker writes only its own slot, so no
  // lock is needed.
  std::vector<LevelResult> results(levels.size());
  {
    // A jthread joins when destroyed, so the end of this block waits for all levels. Without the
    // block the results below would be read while still being written.
    std::vector<std::jthread> workers;
    // i is captured by value; by reference, a worker could see the loop's later values.
    for (std::size_t i = 0; i < levels.size(); ++i)
      workers.emplace_back([&, i] { results[i] = BakeLevel(*levels[i], options); });
  }
  int problems = 0, baked = 0;
  // Printed in manifest order, whichever level finished first. A level with any problem sends its
  // whole log to stderr, its summary line included.
  for (const LevelResult& r : results) {
    std::fputs(r.log.c_str(), r.problems ? stderr : stdout);
    problems += r.problems;
    baked += r.baked;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("baked %d pictures in %.2f s%s\n", baked, seconds,
              problems ? ", with problems (see above)" : "");
  return problems ? 1 : 0;
}
