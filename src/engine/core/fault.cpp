/*
 * Logs a fatal error and aborts, flushing first because abort runs no destructors or exit
 * handlers.
 */
#include "engine/core/fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace engine {

void Fault(std::string_view line) {
  Log::Error(line);
  Log::Flush();
  std::abort();
}

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace engine
