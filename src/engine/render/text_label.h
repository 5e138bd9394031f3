#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/glyph_run.h"
#include "engine/render/renderer_component.h"

namespace engine {

class Font;
class TextLabelGroup;

// One line of world-space text (a tile number), centred on its object by default. Labels are not
// drawn one by one: the glyphs of every visible label that shares a font and a sortingOrder go into
// one batch per camera. Under a TextLabelGroup only the labels in view are visited; elsewhere
// labels are culled by a plain scan. Enabling and disabling switch the label on and off.
class TextLabel : public RendererComponent {
 public:
  enum class Alignment { Left, Center, Right };

  Color color = Color::White();

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  // Height of a line of text in world units (before the object's scale).
  float characterHeight() const { return characterHeight_; }
  void SetCharacterHeight(float height);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);

  // The ink of the text in the object's local space; empty for blank text or no font.
  Rect LocalRect() const;
  bool WorldBounds(Rect& bounds) const override;
  void Submit(DrawContext& context) override;
  // Labels draw through their batch, never on their own.
  void Draw(DrawContext&) override {}

  TextLabelGroup* group() const { return group_; }

 protected:
  void PrepareFrame() override;
  void Attach(Renderer& renderer) override;
  void Detach(Renderer& renderer) override;

 private:
  friend class TextLabelGroup;

  const GlyphRun* Run() const;
  void ShapeChanged();
  void AppendGlyphs(DrawContext& context);
  TextLabelGroup* FindGroup() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  float characterHeight_ = 0.5f;
  Alignment alignment_ = Alignment::Center;
  mutable std::shared_ptr<const GlyphRun> run_;
  mutable bool runDirty_ = true;

  // Kept by the group: where this label sits in its list, its bounds in the group's space, and the
  // last camera pass that visited it (a label can be reported by several cells of the index).
  TextLabelGroup* group_ = nullptr;
  std::size_t groupSlot_ = 0;
  Rect groupBounds_;
  std::uint64_t visitedPass_ = 0;
};

}  // namespace engine
