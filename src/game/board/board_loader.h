#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/vec.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

class Board;
class TilePooler;
class TileStore;

// Turns the two pictures in GameState into the tile store: the test of a picture the board can
// open, which pixels become tiles, their numbers by first appearance and the colours. The stored
// progress is laid over it by the caller.
class BoardLoader {
 public:
  // Pictures above this side are refused: the board is built for at most 256 x 256 tiles.
  static constexpr int MAX_PICTURE_SIZE = 256;
  // Pictures with more colours are refused: a palette of thousands of numbers cannot be played.
  static constexpr int MAX_COLORS = 1000;
  // Distinct tile colours of the picture, counted up to `stopAt`.
  static int CountColors(const engine::Texture& color, int stopAt);
  // The gray pixel moved 30 % of the way to opaque white: how an unpainted tile looks zoomed out.
  static engine::Color LightenGray(engine::Color g) { return g + (engine::Color::White() - g) * 0.3f; }
  // Whether GameState holds a picture the board can open; `reason` says why not.
  static bool CheckPicture(std::string& reason);

  BoardLoader(Board& board, TileStore& tiles, TilePooler* pool) : board_(board), tiles_(tiles), pool_(pool) {}

  int CountTilePixels() const;
  // Every list is allocated once for the picture's tile count.
  void PrepareTileLists(int count);
  // The tiles of every tile pixel in tile order, with the status the store holds for them; false
  // when there is no pool to take tiles from.
  bool MakeTiles();
  // A finished picture: only its colours, in the same order.
  void ScanColors();

 private:
  struct TileScan;
  bool MakeTile(int x, int y, TileScan& scan);
  int NumberOf(std::uint32_t key, engine::Color color, TileScan& scan);

  Board& board_;
  TileStore& tiles_;
  TilePooler* pool_;
  // The two pictures' pixels and row widths, read once per scan.
  const std::uint8_t* colorPixels_ = nullptr;
  const std::uint8_t* grayPixels_ = nullptr;
  std::size_t colorWidth_ = 0, grayWidth_ = 0;
};

}  // namespace game
