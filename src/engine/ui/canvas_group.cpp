#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled() && !g->interactable)
        return false;
  return true;
}

}  // namespace engine
