// The content manifest the picture baker reads.
#include <cstdint>
#include <string>

#include "manifest.h"

using bake::Manifest;
using bake::ParseManifest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Manifest manifest;
  std::string error;
  (void)ParseManifest(std::string(reinterpret_cast<const char*>(data), size), manifest, error);
  return 0;
}
