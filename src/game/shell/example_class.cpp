#include "game/shell/example_class.h"

#include <vector>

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
  engine::Mesh& mesh = *renderer->mesh;
  mesh.SetColors(std::vector<engine::Color>(static_cast<std::size_t>(mesh.vertexCount()), color));
}

}  // namespace game
