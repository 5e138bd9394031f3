#include "game/library/refused_pair.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"

namespace game {
namespace {

// Catalogue addresses are short; a longer note is not one of ours.
constexpr std::size_t MAX_NOTE_BYTES = 64u << 10;

}  // namespace

bool RefusedPair::Holds() const {
  auto bytes = engine::ReadFileBytes(notePath_, MAX_NOTE_BYTES);
  return bytes && std::string(bytes->begin(), bytes->end()) == addresses_;
}

void RefusedPair::Keep() const {
  if (auto written = engine::WriteFileAtomic(notePath_, addresses_); !written)
    engine::Log::Warning("Catalogue: cannot note the refused pictures in " + notePath_ + ": " +
                         written.error());
}

void RefusedPair::Clear() const {
  std::remove(notePath_.c_str());
}

}  // namespace game
