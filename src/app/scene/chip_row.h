#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace app {

// A row of chips, each as wide as its label in the language in use: laid out again whenever the
// language changes, the row's content as wide as its chips.
class ChipRow : public engine::Component {
 public:
  struct Chip {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> label;
  };
  std::vector<Chip> chips;
  engine::Ref<engine::RectTransform> content;
  float gap = 0, padding = 0, minWidth = 0;

  void LayOut();

 protected:
  void Update() override;

 private:
  std::uint64_t laidOutFor_ = ~std::uint64_t{0};
};

}  // namespace app
