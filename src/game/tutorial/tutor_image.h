#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The tutorial's animated picture. The trigger "Tutor_N" plays page N's illustration: that page's
// object shows (and gently bobs), the others hide. An unknown trigger changes nothing.
class TutorImage : public engine::Component {
 public:
  static constexpr const char* NAME_ANIM = "Tutor_";

  std::vector<engine::Ref<engine::GameObject>> pages;

  TutorImage() { DisableUpdates(); }

  void SetTrigger(std::string_view trigger);
  const std::string& lastTrigger() const { return lastTrigger_; }

 private:
  std::string lastTrigger_;
};

}  // namespace game
