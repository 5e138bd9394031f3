#pragma once

#include <string>

#include "engine/image/texture.h"
#include "engine/math/vec.h"

namespace game {

// What the screens hand each other, held in memory only: the picture being opened (written by
// the library and the create screen, read by the board) and the palette's selection (read by
// tile input). Never saved; every program start begins from the values below.
struct GameState {
  // A painting stroke is in progress (a touch is dragging across the board).
  static inline bool continuousPaint = false;
  // 1-based: palette button i selects number i + 1.
  static inline int selectedNumber = 1;
  static inline engine::Color selectedColor{};
  static inline engine::Sprite colorImage{};
  static inline engine::Sprite grayImage{};
  // Picture name of the picture being opened (see PictureName).
  static inline std::string libraryItemName;

  // Back to the program-start values (tests; nothing in the game resets it).
  static void Reset();
};

}  // namespace game
