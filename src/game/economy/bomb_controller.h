#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/ui/ui_event.h"
#include "game/core/pref_keys.h"
#include "game/economy/armed_booster.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The bomb booster's stock, its arming and whether a bomb fill runs: the mirror of the bucket.
// The board reads the flags and calls PaintWithBomb / EndPaintWithBomb around its fill.
//   idle    -> tap with stock -> armed; tap without stock -> reward window
//   armed   -> tap -> idle; a tile tap -> filling
//   filling -> fill ends -> armed while stock is left, idle when it is used up
class BombController : public Singleton<BombController> {
 public:
  static constexpr std::string_view BOMB_KEY = keys::BOMB;
  static constexpr int DEFAULT_COUNT_BOMB = keys::BOMB_DEFAULT;
  static constexpr float SCALE_TEXT_PLUS = 2.5f;

  int counterBomb = 0;
  bool isSelectedBomb = false;
  bool isPaintBombNow = false;

  // Scene data. The image shows bombSprite, or bombSelectedSprite while armed; it defaults to
  // the Image on the button's object. countBombText defaults to the first Text inside the button.
  engine::Ref<engine::Button> bombButton;
  engine::Ref<engine::Image> bombImage;
  engine::Sprite bombSprite, bombSelectedSprite;
  engine::Ref<engine::Text> countBombText;

  BombController() { DisableUpdates(); }

  // For the scene builder: sets the button and its art and binds the click, whether or not the
  // controller has awoken yet. A null image means the Image on the button's object.
  void SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                 engine::Sprite selected);

  bool GetIsSelectedBomb() const { return isSelectedBomb; }
  bool GetIsPaintBombNow() const { return isPaintBombNow; }
  void ShowBombButton();
  void HideBombButton();
  // The button's action.
  void TrySelectBomb();
  // Disarms.
  void CancelPaint();
  // Start and end of a fill: the start spends one bomb when isSpendBomb (the board's test bomb
  // spends none).
  void PaintWithBomb(bool isSpendBomb);
  void EndPaintWithBomb();
  // Adds to the stock, then acts as a tap: arms an idle bomb, disarms an armed one.
  void GetRewardBomb(int count);
  // Stores and saves the stock and redraws the label.
  void UpdateCountBomb();

  // The shared arming and stock logic (the other booster's TrySelect reaches it).
  ArmedBooster& core() { return core_; }

 protected:
  void AfterAwake() override;
  void Start() override;

 private:
  // After the fields it works on, so they exist when it is made.
  ArmedBooster core_{*this,
                     {BOMB_KEY, DEFAULT_COUNT_BOMB, TypeBooster::Bomb, "BombController", "bomb"},
                     {counterBomb, isSelectedBomb, isPaintBombNow, bombButton, bombImage, bombSprite,
                      bombSelectedSprite, countBombText}};
};

}  // namespace game
