#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
class Component;
class Image;
class Text;
}  // namespace engine

namespace game::booster {

// What the three booster controllers share about their button: binding its click once, finding
// the image and the count label on it, and the store they keep their stocks in.

// Binds `button`'s click to `action` (owned by `owner`, so it dies with it), first unbinding the
// button bound before. Binding the same button again changes nothing.
void Bind(engine::Component& owner, const engine::Ref<engine::Button>& button,
          engine::Ref<engine::Button>& bound, engine::UiEvent<>::Id& clickId, std::function<void()> action);

// `image`, or the Image on the button's object; none without either.
engine::Image* ImageOf(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Button>& button);
// The first Text inside the button (the button's object included).
engine::Text* FirstTextIn(const engine::Ref<engine::Button>& button);
// Shows `sprite` on the image, when both are there.
void ShowSprite(engine::Image* image, const engine::Sprite& sprite);
void SetButtonActive(const engine::Ref<engine::Button>& button, bool active);
// A grant is seen where it lands: the count label swells and settles back.
void Bump(engine::Text* label);

// The stored count under `key` in the owner's scene store, `defaultCount` when the key is absent
// (or there is no store).
int LoadCount(const engine::Component& owner, std::string_view key, int defaultCount);
// Stores the count and saves the store at once: stocks are the player's belongings.
void SaveCount(const engine::Component& owner, std::string_view key, int count);

}  // namespace game::booster
