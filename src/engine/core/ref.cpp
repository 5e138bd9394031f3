/*
 * Builds the fault message for Ref's dereference operators, with the target's type name made
 * readable.
 */
#include "engine/core/ref.h"

#include <string>

#include "engine/core/fault.h"

namespace engine {

void DereferencedNoneRef(const std::type_info& target) {
  Fault("engine::Ref<" + ReadableTypeName(target) + ">: a handle that reads as none was dereferenced");
}

}  // namespace engine
