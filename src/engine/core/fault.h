#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// A fault in the calling code that nothing can go on from (a handle dereferenced after its target
// went, a component that was never added): logs the line, flushes the log and aborts, where going
// on would be undefined behaviour.
[[noreturn]] void Fault(std::string_view line);

// The readable name of a type ("engine::Camera"), for such lines.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
