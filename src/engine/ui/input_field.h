#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_events.h"

namespace engine {

class InputField;
class Scene;
class Text;

// Which text field of the scene takes typing: at most one at a time. A scene service, added by
// the first field that asks for it.
class TextFocus {
 public:
  static TextFocus& Of(Scene& scene);
  InputField* field() const { return field_.get(); }

 private:
  friend class InputField;
  Ref<InputField> field_;
};

// A one-line text field. A tap focuses it: the platform's text input is asked for (the system
// keyboard on phones), typed text is appended and backspace removes the last character, a frame at
// a time as Input delivers them. A press anywhere else, Enter, or the field's deactivation takes
// the focus away, and so does the back key, which then goes no further. `textComponent` shows the text (with
// a caret while focused); `placeholder` shows while the text is empty. onValueChanged runs on every change,
// typed or set.
class InputField : public Component, public PointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  // In bytes; typing past it is ignored.
  std::size_t characterLimit = 40;
  UiEvent<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool isFocused() const;
  void Focus();
  void Unfocus();

  void OnPointerClick(const PointerEventData& data) override;

  static constexpr std::string_view CARET = "|";

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  // Text without its last UTF-8 character.
  static void RemoveLastCharacter(std::string& text);
  // Printable characters only (no control codes), cut at characterLimit on a character boundary.
  static void Append(std::string& text, std::string_view typed, std::size_t limit);

  std::string text_;
};

}  // namespace engine
