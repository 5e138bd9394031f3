#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace app {

// The placeholder screen's one-line message: shown by Show, hidden again after `seconds` of game time.
class StartMessage : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  float seconds = 2.5f;

  void Show(const std::string& text);

 protected:
  void Update() override;

 private:
  float remaining_ = 0;
};

}  // namespace app
