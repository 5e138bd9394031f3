/*
 * Turns each frame's typed text and backspaces into the text of the one focused field, and keeps
 * its label, caret and hint in step. A scene service names that field, and a field counts as
 * focused only while it is named there. Focus and Unfocus change the entry, switch text input on
 * or off, then redraw through Show. Update gathers the frame's edits and hands them to SetText,
 * which raises the change event.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

TextFocus& TextFocus::Of(Scene& scene) {
  if (TextFocus* focus = scene.GetService<TextFocus>()) return *focus;
  // The system is added together with the service, so a scene gets it once however many fields
  // ask.
  TextFocus& focus = scene.AddService(std::make_unique<TextFocus>());
  // The back key ends the typing first, as a phone's keyboard closes before the screen goes back:
  // taken in the Input phase, so screens that read it later (the home screen quits) never see it.
  scene.AddSystem(FramePhase::Input, [&focus, &scene] {
    InputField* field = focus.field();
    Input* input = scene.GetService<Input>();
    if (field && input && input->BackPressedThisFrame()) {
      input->ConsumeBack();
      field->Unfocus();
    }
  });
  return focus;
}

void InputField::Start() {
  Show();
}

bool InputField::isFocused() const {
  const TextFocus* focus = scene().GetService<TextFocus>();
  return focus && focus->field() == this;
}

void InputField::Focus() {
  TextFocus& focus = TextFocus::Of(scene());
  if (focus.field() == this) return;
  // The old field must let go while the service still names it, or Unfocus returns early and its
  // caret stays. It also turns text input off, so the request below has to come after.
  if (InputField* other = focus.field()) other->Unfocus();
  focus.field_ = Ref<InputField>(*this);
  if (Input* input = scene().GetService<Input>()) input->SetTextInputWanted(true);
  Show();
}

void InputField::Unfocus() {
  TextFocus* focus = scene().GetService<TextFocus>();
  // Disabling a field without the focus must not end text input for the one that has it.
  if (!focus || focus->field() != this) return;
  focus->field_.reset();
  if (Input* input = scene().GetService<Input>()) input->SetTextInputWanted(false);
  Show();
}

void InputField::OnDisable() {
  Unfocus();
}

void InputField::OnPointerClick(const PointerEventData&) {
  Focus();
}

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::RemoveLastCharacter(std::string& text) {
  if (text.empty()) return;
  // "aé" is the bytes 61 C3 A9: the search starts at A9, steps back to C3, and the erase leaves
  // "a".
  std::size_t end = text.size() - 1;
  // Continuation bytes of UTF-8 are 10xxxxxx: step back to the character's first byte.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

void InputField::Append(std::string& text, std::string_view typed, std::size_t limit) {
  std::size_t i = 0;
  while (i < typed.size()) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > typed.size()) break;
    const bool control = lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead < 0xC0);
    if (!control) {
      // With a limit of 40 and 39 bytes held, a two-byte character would make 41, so it and
      // everything typed after it is dropped.
      if (text.size() + length > limit) break;
      text.append(typed.substr(i, length));
    }
    i += length;
  }
}

void InputField::Update() {
  if (!isFocused()) return;
  Input* input = scene().GetService<Input>();
  if (!input) return;
  // A press that lands elsewhere ends the typing, as it hides a phone's keyboard.
  if (input->pointerPressedThisFrame()) {
    const EventSystem* events = scene().GetService<EventSystem>();
    const GameObject* pressed = events ? events->pressedObject() : nullptr;
    bool inside = false;
    for (const GameObject* o = pressed; o; o = o->parent()) inside = inside || o == &gameObject();
    if (!inside) {
      Unfocus();
      return;
    }
  }
  // The edits go to a copy, backspaces before typed text, so onValueChanged runs at most once for
  // them.
  std::string next = text_;
  const int erased = input->KeyPressCount(SDLK_BACKSPACE);
  for (int i = 0; i < erased; ++i) RemoveLastCharacter(next);
  Append(next, input->typedText(), characterLimit);
  // Enter ends only the focus; characters typed in the same frame are still stored below.
  if (input->KeyPressedThisFrame(SDLK_RETURN) || input->KeyPressedThisFrame(SDLK_KP_ENTER)) Unfocus();
  SetText(std::move(next));
}

void InputField::Show() {
  const bool focused = isFocused();
  if (GameObject* hint = placeholder.get()) hint->SetActive(text_.empty() && !focused);
  if (Text* label = textComponent.get()) label->text = focused ? text_ + std::string(CARET) : text_;
}

}  // namespace engine
