#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/vertex.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LanguageController;

// The list of languages the settings panel opens: one entry per language (its name in itself) and
// one that follows the device. A tap applies the language at once, stores it and closes the list;
// the entry in use is marked.
class LanguageWindow : public engine::Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  static constexpr float PARKED_X = 1200;

  struct Entry {
    std::string code;  // a language code, or LanguageController::SYSTEM
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> card;
  };

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<LanguageController> controller;
  std::vector<Entry> entries;
  engine::Color rowColor, markedColor;
  // The settings panel's row that names the language in use.
  engine::Ref<engine::Text> currentName;

  LanguageWindow() { DisableUpdates(); }

  void Open();
  void Close();
  void Pick(const std::string& code);
  bool isOpen() const { return isOpen_; }
  // Marks the entry in use and names it in the settings panel.
  void Refresh();

 protected:
  void Start() override;

 private:
  bool isOpen_ = false;
};

}  // namespace game
