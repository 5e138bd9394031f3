/*
 * Overwrites the vertex colours of the mesh held by the object's MeshRenderer, or logs a warning
 * when there is no renderer or mesh.
 */
#include "game/shell/example_class.h"

#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void ExampleClass::Start() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->mesh) {
    engine::Log::Warning("ExampleClass: '" + gameObject().name() + "' has no mesh to colour");
    return;
  }
  // The field is read only here, so changing color after the start does not recolour the mesh.
  renderer->mesh->WriteColors(
      [this](std::span<engine::Color> colors) { std::fill(colors.begin(), colors.end(), color); });
}

}  // namespace game
