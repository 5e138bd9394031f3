/*
 * Turns a failed scene lookup into a MissingInScene whose message ends with the readable type or
 * the path, shared by the header's templates.
 */
#include "support/scene_lookup.h"

#include "engine/core/fault.h"

namespace test_support {

void ThrowMissing(const std::string& what, const std::type_info& type) {
  throw MissingInScene(what + " " + engine::ReadableTypeName(type));
}

engine::GameObject& ObjectAt(const engine::Scene& scene, std::string_view path) {
  if (engine::GameObject* object = scene.FindByPath(path)) return *object;
  throw MissingInScene("no object at " + std::string(path));
}

}  // namespace test_support
