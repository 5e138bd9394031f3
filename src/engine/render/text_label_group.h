#pragma once

#include <vector>

#include "engine/math/grid_index.h"
#include "engine/render/renderer_component.h"

namespace engine {

class TextLabel;

// Put on the parent of many labels (the board): it indexes the enabled labels below it by their
// position in its own space, so a camera visits only the labels in its view. The index is rebuilt
// at draw time after labels were enabled, disabled, added or removed; moving the whole group costs
// nothing. Whoever moves labels inside the group calls MarkDirty().
class TextLabelGroup final : public RendererComponent {
 public:
  void MarkDirty() { dirty_ = true; }
  std::size_t labelCount() const { return labels_.size(); }
  // How many times the index was rebuilt, for tests that prove it is rebuilt lazily.
  int rebuildCount() const { return rebuildCount_; }

  bool WorldBounds(Rect&) const override { return false; }
  void Submit(DrawContext& context) override;
  void Draw(DrawContext&) override {}

 protected:
  void Detach(Renderer& renderer) override;

 private:
  friend class TextLabel;

  void Add(TextLabel& label);
  void Remove(TextLabel& label);
  void Rebuild();

  std::vector<TextLabel*> labels_;
  GridIndex<TextLabel*> index_;
  bool dirty_ = true;
  int rebuildCount_ = 0;
};

}  // namespace engine
