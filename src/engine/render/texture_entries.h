#pragma once

#include <memory>
#include <unordered_map>

#include "engine/image/texture.h"

namespace engine {

// A backend's uploads, one Entry per engine Texture, keyed by address. Each entry carries the
// texture's liveness token (Entry needs `std::weak_ptr<const void> liveness`), so an upload is never
// shown for a new texture at a dead one's address, and Sweep frees the uploads of textures gone.
template <class Entry>
class TextureEntries {
 public:
  // The texture's entry, a fresh one when there was none or it belonged to a texture now gone.
  Entry& For(const Texture& texture) {
    auto it = entries_.find(&texture);
    if (it != entries_.end() && it->second.liveness.lock() != texture.liveness().lock()) {
      entries_.erase(it);
      it = entries_.end();
    }
    if (it == entries_.end()) {
      Entry entry;
      entry.liveness = texture.liveness();
      it = entries_.emplace(&texture, std::move(entry)).first;
    }
    return it->second;
  }

  void Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.liveness.expired())
        it = entries_.erase(it);
      else
        ++it;
    }
  }

  template <class F>
  void ForEach(F&& visit) {
    for (auto& [texture, entry] : entries_) visit(entry);
  }

  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
