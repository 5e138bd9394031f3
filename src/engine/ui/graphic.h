#pragma once

#include "engine/core/component.h"
#include "engine/core/fadeable.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class RectTransform;
class Texture;

// Something an interface object draws inside its rectangle; also what the pointer can hit.
// The drawn colour is color * tint (tint belongs to the controls' press feedback) * the alpha of
// every enclosing CanvasGroup.
class Graphic : public Component, public Fadeable {
 public:
  Graphic() { DisableUpdates(); }

  Color color{1, 1, 1, 1};
  Color tint{1, 1, 1, 1};
  // Hit by the pointer: takes presses and shields what is below.
  bool raycastTarget = true;
  // A hit on this graphic also lets the press through to the world colliders below (the board's
  // full-screen input catcher); every other hit keeps the press for the interface.
  bool passesPressToWorld = false;

  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }

  // Fills `mesh` with this graphic's triangles (local space); colours before tint and group alpha.
  virtual void Populate(UiMesh& mesh) = 0;
  // Texture the mesh's uvs refer to; none draws vertex colours only.
  virtual const Texture* mainTexture() const { return nullptr; }
  // Whether a point in local space hits this graphic (default: inside the rectangle).
  virtual bool HitTest(Vec2 local) const;

  RectTransform& rectTransform() const;

 protected:
  void OnDestroy() override;
  void Awake() override;

 private:
  mutable RectTransform* rectTransform_ = nullptr;
};

}  // namespace engine
