/*
 * Turns a label's text into glyph quads in a shared batch. The setters mark the glyph run stale
 * through ShapeChanged, and Run fetches it again when it is next needed. Submit, for a label of
 * the plain scan, and the group's own Submit both end in AppendGlyphs. Attach, Detach and
 * PrepareFrame decide whether the group's list or the renderer's holds the label.
 */
#include "engine/render/text_label.h"

#include "engine/core/game_object.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/draw_context.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label_group.h"

namespace engine {

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ShapeChanged();
}

void TextLabel::SetFont(std::shared_ptr<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  ShapeChanged();
}

void TextLabel::SetCharacterHeight(float height) {
  if (height == characterHeight_) return;
  characterHeight_ = height;
  ShapeChanged();
}

void TextLabel::SetAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  ShapeChanged();
}

// The group stores each label's bounds, so a change of height or alignment has to reach it too, or
// it would cull by the old rectangle.
void TextLabel::ShapeChanged() {
  runDirty_ = true;
  if (group_) group_->MarkDirty();
}

const GlyphRun* TextLabel::Run() const {
  if (runDirty_) {
    // Without a font or text the run is null and still counts as up to date, so a blank label asks
    // for nothing until a setter changes it.
    run_ = font_ && !text_.empty() ? Renderer::Get(scene()).glyphRuns().Get(font_, text_) : nullptr;
    runDirty_ = false;
  }
  return run_.get();
}

namespace {

// Measured in the run's own units, before the character height: an advance of 3 gives 0 for Left,
// -3 for Right and -1.5 for Center.
float AlignOffset(TextLabel::Alignment alignment, float advance) {
  switch (alignment) {
    case TextLabel::Alignment::Left:
      return 0;
    case TextLabel::Alignment::Right:
      return -advance;
    case TextLabel::Alignment::Center:
      break;
  }
  return -advance * 0.5f;
}

}  // namespace

Rect TextLabel::LocalRect() const {
  const GlyphRun* run = Run();
  if (!run || run->quads.empty()) return {};
  const float h = characterHeight_;
  const float offset = AlignOffset(alignment_, run->advance);
  return {(run->ink.x + offset) * h, run->ink.y * h, run->ink.width * h, run->ink.height * h};
}

bool TextLabel::WorldBounds(Rect& bounds) const {
  bounds = TransformRect(transform().WorldMatrix(), LocalRect());
  return true;
}

void TextLabel::Submit(DrawContext& context) {
  AppendGlyphs(context);
}

void TextLabel::AppendGlyphs(DrawContext& context) {
  const GlyphRun* run = Run();
  if (!run || run->quads.empty()) return;
  const Affine& world = transform().WorldMatrix();
  const Affine m = context.worldToScreen() * world;
  const float h = characterHeight_;
  const float offset = AlignOffset(alignment_, run->advance);
  Color c = color;
  c.a *= alpha();
  const Vertex proto = Vertex::Make({}, c);

  // A run exists only when there is a font, so font_ is not null here.
  GeometryBatch& batch = context.Batch(*font_, sortingOrder, world.zOffset);
  AppendGlyphQuads(*run, m, h, offset, proto, batch);
  context.stats().glyphQuads += static_cast<int>(run->quads.size());
  ++context.stats().labelsDrawn;
}

TextLabelGroup* TextLabel::FindGroup() const {
  // Only a working group indexes labels; a disabled one leaves them to the plain scan.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& component : o->components())
      if (auto* group = GameObject::CastComponent<TextLabelGroup>(component.get());
          group && group->isActiveAndEnabled())
        return group;
  return nullptr;
}

void TextLabel::Attach(Renderer& renderer) {
  if (TextLabelGroup* group = FindGroup())
    group->Add(*this);
  else
    renderer.Register(*this);
}

void TextLabel::Detach(Renderer& renderer) {
  // Goes by the recorded group rather than FindGroup: the object's parents may have changed since
  // the label was added.
  if (group_)
    group_->Remove(*this);
  else
    renderer.Unregister(*this);
}

void TextLabel::PrepareFrame() {
  // Pooled labels are enabled first and moved under their group afterwards: join it now.
  if (TextLabelGroup* group = FindGroup()) {
    // Leaves the renderer's list before joining the group, so that the label is not drawn from
    // both.
    SceneRenderer().Unregister(*this);
    group->Add(*this);
  }
}

}  // namespace engine
