#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/progress_string.h"
#include "game/board/tile.h"
#include "game/board/tile_pooler.h"
#include "game/core/c_utils.h"
#include "game/core/game_state.h"

// Building the board from the two pictures: the tile test, numbering, the stored progress, the
// palette and the camera's fit, for an unfinished and for a finished picture.
namespace game {

namespace {

// Pixels as packed bytes: equal floats from FromBytes are equal bytes, so the colour test and
// the numbering can work on the 32-bit value.
std::uint32_t PixelKey(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A pixel becomes a tile unless it is fully transparent or white. White is the engine's tolerant
// equality with (1, 1, 1, 1), which for byte pixels means all four bytes 255 (one step off is
// already far outside the tolerance): a half-transparent white pixel is a tile.
bool IsTilePixel(const std::uint8_t* p) {
  if (p[3] == 0) return false;
  return (p[0] & p[1] & p[2] & p[3]) != 255;
}

}  // namespace

bool Board::CheckPicture(std::string& reason) const {
  const auto& color = GameState::colorImage.texture;
  const auto& gray = GameState::grayImage.texture;
  if (!color || !gray) {
    reason = "no picture to open";
    return false;
  }
  const int w = color->width(), h = color->height();
  if (w != h) {
    reason = "the colour image is " + std::to_string(w) + " x " + std::to_string(h) + ", not square";
  } else if (w < 1 || w > MAX_PICTURE_SIZE) {
    reason =
        "the picture is " + std::to_string(w) + " pixels wide; at most " + std::to_string(MAX_PICTURE_SIZE);
  } else if (gray->width() < w || gray->height() < h) {
    reason = "the gray image (" + std::to_string(gray->width()) + " x " + std::to_string(gray->height()) +
             ") is smaller than the colour image";
  } else if (CountColors(*color, MAX_COLORS + 1) > MAX_COLORS) {
    reason = "the picture has more than " + std::to_string(MAX_COLORS) + " colours";
  } else {
    return true;
  }
  return false;
}

// Distinct tile colours of the picture, counted up to `stopAt`.
int Board::CountColors(const engine::Texture& color, int stopAt) {
  std::unordered_set<std::uint32_t> seen;
  const std::uint8_t* pixels = color.data();
  const std::size_t n = static_cast<std::size_t>(color.width()) * static_cast<std::size_t>(color.height());
  for (std::size_t i = 0; i < n && static_cast<int>(seen.size()) < stopAt; ++i)
    if (IsTilePixel(pixels + i * 4)) seen.insert(PixelKey(pixels + i * 4));
  return static_cast<int>(seen.size());
}

// What the pixel scan carries from one tile to the next: the numbering by first appearance and
// the unpainted count per number.
struct Board::TileScan {
  std::unordered_map<std::uint32_t, int> numberOf;
  std::vector<int> unpaintedOf;
  std::uint32_t lastKey = 0;
  int lastNumber = 0;
};

void Board::LoadUncompleteGame() {
  const int count = CountTilePixels();
  PrepareTileLists(count);
  tileStatus = progress_string::Read(ReadProgress(), static_cast<std::size_t>(count));
  const std::vector<std::uint32_t> restored = RestoreJournal(count);

  TileScan scan;
  const std::uint8_t* colorPixels = colorImage->data();
  const int colorWidth = colorImage->width();
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      const std::uint8_t* c = colorPixels + (static_cast<std::size_t>(y) * colorWidth + x) * 4;
      if (IsTilePixel(c) && !MakeTile(x, y, scan)) return;
    }
  }
  for (std::size_t i = 0; i < scan.unpaintedOf.size(); ++i)
    if (scan.unpaintedOf[i] > 0) numTiles[static_cast<int>(i) + 1] = scan.unpaintedOf[i];

  BuildLayers();
  const int selected = GetSelectedNumber();
  LoadPalette(selected);
  FitBoard();
  Highlight(selected);
  if (auto* slider = ProgressImageSlider::instance.get()) slider->EnableSlider();

  if (!restored.empty()) {
    // The journal's tiles reach the store now, and the journal is emptied.
    hasTilePainted = true;
    SaveProgress();
  }

  // Every tile painted already (a store edited, or a save cut between the last tile and the
  // status): the picture is finished here, as it would have been on its last tile.
  if (!tiles.empty() && selected == -1) {
    engine::Log::Info("Board: every tile of \"" + GameState::libraryItemName +
                      "\" was painted at load; finished");
    FinishPicture();
  }
}

// The journal's tiles painted over the stored progress; returns those it added.
std::vector<std::uint32_t> Board::RestoreJournal(int count) {
  std::vector<std::uint32_t> added;
  for (std::uint32_t index :
       journal.Begin(dataFolder, GameState::libraryItemName, static_cast<std::uint32_t>(count), false)) {
    int& status = tileStatus[index];
    if (status != 0) continue;
    status = 1;
    added.push_back(index);
  }
  journal.Recovered(added);
  if (!added.empty())
    engine::Log::Info("journal: " + std::to_string(added.size()) + " tile(s) of \"" +
                      GameState::libraryItemName + "\" restored from the journal");
  return added;
}

// The stored progress string (progress_string::Read says how it is read).
std::string Board::ReadProgress() const {
  engine::Prefs* prefs = Store();
  if (!prefs || !prefs->HasKey(progressPrefKey)) return {};
  return prefs->GetString(progressPrefKey);
}

int Board::CountTilePixels() const {
  const std::uint8_t* pixels = colorImage->data();
  int count = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      count += IsTilePixel(pixels + (static_cast<std::size_t>(y) * colorImage->width() + x) * 4);
  return count;
}

// Every list is allocated once for the picture's tile count.
void Board::PrepareTileLists(int count) {
  const auto n = static_cast<std::size_t>(count);
  tiles.reserve(n);
  notPaintedTiles.reserve(n);
  tilePixel_.clear();
  tilePixel_.reserve(n);
  grid_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), -1);
  highlightSlot_.assign(n, -1);
  highlightHidden_ = 0;
  if (tilePooler) tilePooler->Reserve(count);
}

// One pixel's tile: its place, its status from the progress, its colours and its number.
// False when there is no pool to take tiles from.
bool Board::MakeTile(int x, int y, TileScan& scan) {
  const std::uint8_t* c = colorImage->data() + (static_cast<std::size_t>(y) * colorImage->width() + x) * 4;
  const std::uint8_t* g = grayImage->data() + (static_cast<std::size_t>(y) * grayImage->width() + x) * 4;
  const int index = static_cast<int>(tiles.size());

  Tile* tile = tilePooler ? tilePooler->GetPooledTile() : nullptr;
  if (!tile) {
    engine::Log::Error("Board: no tile pool; the picture cannot be built");
    return false;
  }
  const bool painted = tileStatus[static_cast<std::size_t>(index)] != 0;
  tile->isPainted = painted;
  tile->isTouch = false;
  tile->isErrored = false;
  if (painted)
    paintedTiles.push_back(tile);
  else
    notPaintedTiles.push_back(tile);

  tile->color = engine::Color::FromBytes(c[0], c[1], c[2], c[3]);
  tile->gray = LightenGray(engine::Color::FromBytes(g[0], g[1], g[2], g[3]));
  tile->board = this;
  tile->x = x;
  tile->y = y;
  tile->index = index;
  tiles.push_back(tile);
  tilePixel_.push_back(static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x));
  grid_[static_cast<std::size_t>(y) * size + x] = index;

  const int number = NumberOf(PixelKey(c), tile->color, scan);
  tile->number = number;
  // Numbers appear in the order of first appearance, so record n is dataTiles[n - 1].
  DataTiles& data = dataTiles[static_cast<std::size_t>(number - 1)];
  if (painted) {
    ++data.Painted;
  } else {
    ++data.NotPainted;
    ++scan.unpaintedOf[static_cast<std::size_t>(number - 1)];
  }

  return true;
}

// The number of a tile colour: that of its first appearance, or the next one for a new colour.
// Runs of one colour skip the lookup.
int Board::NumberOf(std::uint32_t key, engine::Color color, TileScan& scan) {
  if (key == scan.lastKey && scan.lastNumber != 0) return scan.lastNumber;
  auto [it, added] = scan.numberOf.try_emplace(key, static_cast<int>(colors.size()) + 1);
  if (added) {
    colors.push_back(color);
    scan.unpaintedOf.push_back(0);
    dataTiles.push_back({it->second, 0, 0});
  }
  scan.lastKey = key;
  scan.lastNumber = it->second;
  return it->second;
}

void Board::LoadPalette(int selected) {
  if (!bottomButtons) return;
  bottomButtons->completeNumers = GetCompletePainting();
  bottomButtons->selectedNumber = selected;
  bottomButtons->LoadButtons(colors, GetBottomInfo());
}

// The board centred on the world origin, one unit down, and the camera fitted above the palette.
void Board::FitBoard() {
  boardSize = Tile::size * static_cast<float>(size);
  transform().SetPosition({-boardSize / 2, -boardSize / 2 - 1, 0});
  PlaceCamera(playMargin);
  if (!cameraZoom) return;
  const bool mobile = MainCamera::IsMobile(scene());
  cameraZoom->SetEnabled(!mobile);
  if (!mobile) {
    cameraZoom->zoom = maxOrthographicSize;
    cameraZoom->minZoom = minOrthographicSize;
    cameraZoom->maxZoom = maxOrthographicSize;
  }
}

void Board::ScanColors() {
  std::unordered_map<std::uint32_t, int> numberOf;
  const std::uint8_t* pixels = colorImage->data();
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      const std::uint8_t* c = pixels + (static_cast<std::size_t>(y) * colorImage->width() + x) * 4;
      if (!IsTilePixel(c)) continue;
      if (numberOf.try_emplace(PixelKey(c), static_cast<int>(colors.size()) + 1).second)
        colors.push_back(engine::Color::FromBytes(c[0], c[1], c[2], c[3]));
    }
}

void Board::LoadCompleteGame() {
  ScanColors();
  const BottomInfo info = GetBottomInfo();
  if (bottomButtons) {
    bottomButtons->completeNumers = GetCompletePainting();
    bottomButtons->selectedNumber = GetSelectedNumber();
    bottomButtons->LoadButtons(colors, info);
  }
  CUtils::ShowInterstitialAd();
  if (completeArt) {
    completeArt->SetActive(true);
    if (auto* sprite = completeArt->GetComponent<engine::SpriteRenderer>())
      sprite->sprite = GameState::colorImage;
  }
  // The finished picture is a sprite at 100 pixels per unit, so its world size is size / 100.
  boardSize = static_cast<float>(size) / 100.0f;
  // The board stands where the screen centres the finished sprite (half the picture below the
  // origin), so the fit centres the sprite in its space.
  transform().SetPosition({-boardSize * 0.5f, -boardSize, 0});
  PlaceCamera(0);
  if (engine::Camera* cam = boardCam.get()) cam->orthographicSize = maxOrthographicSize;
  if (mainCam) mainCam->SetEnabled(false);
  if (cameraZoom) cameraZoom->SetEnabled(false);
}

// Fits the board into the space left between the palette (with `margin` canvas units above it)
// and the top bar: as large as that space allows in both directions, centred in it.
void Board::PlaceCamera(float margin) {
  engine::Camera* cam = boardCam.get();
  const BottomInfo info = GetBottomInfo();
  const float h = mainCanvasTr ? mainCanvasTr->rect().height : 1280.0f;
  const float aspect = cam ? cam->aspect() : 1.0f;
  // Beside a palette at the side (landscape) nothing lies under the board but the screen's edge.
  const float below = info.vertical ? 0.0f : info.cellSize * static_cast<float>(info.row) + margin;
  const float avail = std::max(1.0f, h - below - clearAbove);
  // The board keeps SIDE_MARGIN of the screen's width clear at either side of it.
  float across = 1;
  if (const engine::Screen* screen = scene().GetService<engine::Screen>();
      cam && screen && screen->width > 0) {
    const float view = cam->ScreenPixelRect().width;
    if (view > 0) across = std::max(0.5f, 1 - 2 * SIDE_MARGIN * static_cast<float>(screen->width) / view);
  }
  // Half the view height that shows the whole board across (the width, less the margins) and
  // within `avail` up and down.
  maxOrthographicSize = std::max(boardSize * 0.5f / (aspect * across), boardSize * 0.5f * h / avail);
  // The board's centre (the object stands at its lower-left corner) in the middle of the space.
  const float boardCentre = transform().position().y + boardSize * 0.5f;
  const float bandCentre = below + avail * 0.5f - h * 0.5f;
  const float y = boardCentre - bandCentre * 2 * maxOrthographicSize / h;
  const float z = cam ? cam->transform().position().z : -10.0f;
  boardCamOriginalPosition = {0, y, z};
  if (cam) cam->transform().SetPosition(boardCamOriginalPosition);
}

}  // namespace game
