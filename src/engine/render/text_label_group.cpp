#include "engine/render/text_label_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"

namespace engine {

namespace {

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

void TextLabelGroup::Add(TextLabel& label) {
  if (label.group_ == this) return;
  label.group_ = this;
  label.groupSlot_ = labels_.size();
  labels_.push_back(&label);
  dirty_ = true;
}

void TextLabelGroup::Remove(TextLabel& label) {
  if (label.group_ != this) return;
  // Swap with the last one: O(1) even when a zoom switches thousands of labels at once.
  TextLabel* last = labels_.back();
  labels_[label.groupSlot_] = last;
  last->groupSlot_ = label.groupSlot_;
  labels_.pop_back();
  label.group_ = nullptr;
  dirty_ = true;
}

void TextLabelGroup::Detach(Renderer& renderer) {
  // Labels still enabled below a group that stops working go back to the plain scan.
  auto labels = std::move(labels_);
  labels_.clear();
  for (TextLabel* label : labels) {
    label->group_ = nullptr;
    renderer.Register(*label);
  }
  index_.Clear();
  dirty_ = true;
  renderer.Unregister(*this);
}

void TextLabelGroup::Rebuild() {
  ++rebuildCount_;
  const Affine toGroup = transform().WorldMatrix().Inverse();

  // Labels moved out from under the group while enabled belong to the plain scan now.
  for (std::size_t i = labels_.size(); i-- > 0;) {
    TextLabel* label = labels_[i];
    if (!IsBelow(label->gameObject(), gameObject())) {
      Remove(*label);
      Renderer::Get(scene()).Register(*label);
    }
  }

  float extentSum = 0;
  int measured = 0;
  for (TextLabel* label : labels_) {
    label->groupBounds_ = TransformRect(toGroup * label->transform().WorldMatrix(), label->LocalRect());
    if (label->groupBounds_.width > 0 || label->groupBounds_.height > 0) {
      extentSum += std::max(label->groupBounds_.width, label->groupBounds_.height);
      ++measured;
    }
  }
  // Cells a few labels wide: small enough that a zoomed-in view touches few labels, large enough
  // that each label sits in one or two cells.
  const float cell = measured > 0 && extentSum > 0 ? 4.0f * extentSum / static_cast<float>(measured) : 1.0f;
  index_ = GridIndex<TextLabel*>(cell);
  for (TextLabel* label : labels_)
    if (label->groupBounds_.width > 0 || label->groupBounds_.height > 0)
      index_.Insert(label->groupBounds_, label);
  dirty_ = false;
}

void TextLabelGroup::Submit(DrawContext& context) {
  if (dirty_) Rebuild();
  if (labels_.empty()) return;
  // The view in the group's space: the index never moves with the group.
  const Rect view = TransformRect(transform().WorldMatrix().Inverse(), context.worldView());
  const std::uint32_t mask = context.camera().cullingMask;
  const std::uint64_t pass = context.pass();
  RenderStats& stats = context.stats();
  index_.Query(view, [&](TextLabel* label) {
    if (label->visitedPass_ == pass) return;
    label->visitedPass_ = pass;
    ++stats.labelsVisited;
    if (!label->groupBounds_.Overlaps(view)) return;
    if (!label->gameObject().InLayerMask(mask)) return;
    label->AppendGlyphs(context);
  });
}

}  // namespace engine
