#pragma once

#include "engine/core/component.h"

namespace engine {

// Sizes its object to the preferred size of the layout on the same object (a grid's rows and
// columns), along the axes asked for: a scroll view's content grows with its items this way.
class ContentSizeFitter : public Component {
 public:
  ContentSizeFitter() { DisableUpdates(); }

  bool fitWidth = false;
  bool fitHeight = true;

  // Run by layout before the object's rectangle is computed.
  void Fit();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
