#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/ui/ui_event.h"
#include "game/economy/type_booster.h"

namespace engine {
class Button;
class Component;
class Image;
class Text;
}  // namespace engine

namespace game {

// What the bucket and the bomb controllers share: a stock stored under a key and shown on a button
// whose art says whether the booster is armed, and the arming and filling states:
//   idle    -> tap with stock -> armed; tap without stock -> the booster's offers
//   armed   -> tap -> idle; a tile tap -> filling
//   filling -> fill ends -> armed while stock is left, idle when it is used up
// The two never fill at once, and arming one disarms the other. The controllers keep their own
// fields (the names the game uses); this works on them through the references it is given.
class ArmedBooster {
 public:
  struct Kind {
    std::string_view key;
    int defaultCount = 0;
    TypeBooster type = TypeBooster::Bucket;
    std::string controllerName;  // for log lines: "BucketController"
    std::string boosterName;     // "bucket"
  };
  // The controller's fields.
  struct Fields {
    int& count;
    bool& isSelected;
    bool& isPaintNow;
    engine::Ref<engine::Button>& button;
    engine::Ref<engine::Image>& image;
    engine::Sprite& sprite;
    engine::Sprite& selectedSprite;
    engine::Ref<engine::Text>& countText;
  };

  ArmedBooster(engine::Component& owner, Kind kind, Fields fields);
  ArmedBooster(const ArmedBooster&) = delete;
  ArmedBooster& operator=(const ArmedBooster&) = delete;

  // The click runs `action` (the controller's TrySelect); binds again when the button changes.
  void BindButton(std::function<void()> action);
  void SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                 engine::Sprite selected);
  // Reads the stock and shows it.
  void LoadStock();
  void SetButtonActive(bool active);
  // The tap: `other` is the other booster (none when absent).
  void TrySelect(ArmedBooster* other);
  void CancelPaint();
  // A fill starts (spending one when `spend`) and ends.
  void StartFill(bool spend);
  void EndFill();
  void AddStock(int count);
  // Stores and saves the stock and redraws the label.
  void UpdateCount();

 private:
  void ShowSprite(bool selected);

  engine::Component& owner_;
  Kind kind_;
  Fields f_;
  std::function<void()> action_;
  engine::Ref<engine::Button> boundButton_;
  engine::UiEvent<>::Id clickId_ = 0;
};

}  // namespace game
