#pragma once

namespace engine {

// Anything whose opacity a fade can change: sprite and mesh renderers, labels, interface images,
// texts and group alphas implement it, so an alpha tween can fade an object with its children.
class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
