#include "engine/files/asset_reader.h"

#include <SDL.h>
#include <sys/stat.h>

#include <memory>

namespace engine {
namespace {

struct RwCloser {
  void operator()(SDL_RWops* rw) const {
    if (rw) SDL_RWclose(rw);
  }
};

// Bundled assets are small (pictures, scenes, sounds); this bounds a damaged or wrong file.
constexpr Sint64 MAX_ASSET_BYTES = 256LL << 20;

}  // namespace

bool IsSafeAssetPath(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.front() == '/') return false;
  // Backslashes would be separators on some platforms; NUL would cut the path short.
  if (relativePath.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  std::size_t pos = 0;
  while (pos <= relativePath.size()) {
    std::size_t next = relativePath.find('/', pos);
    if (next == std::string_view::npos) next = relativePath.size();
    if (relativePath.substr(pos, next - pos) == "..") return false;
    pos = next + 1;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadAsset(const std::string& assetRoot,
                                                   const std::string& relativePath, std::string* error) {
  auto fail = [&](std::string text) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  if (!IsSafeAssetPath(relativePath)) return fail("refusing asset path \"" + relativePath + "\"");

  std::string path = assetRoot;
  if (!path.empty() && path.back() != '/') path += '/';
  path += relativePath;

  // Where assets are plain files, a folder would open and then read as nonsense.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return fail("asset " + relativePath + " is a folder");

  std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(path.c_str(), "rb"));
  if (!rw) return fail("cannot open asset " + relativePath + ": " + SDL_GetError());

  std::vector<std::uint8_t> bytes;
  Sint64 size = SDL_RWsize(rw.get());
  if (size > MAX_ASSET_BYTES) return fail("asset " + relativePath + " is too large");
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    std::size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk);
    if (n == 0) break;
    if (static_cast<Sint64>(bytes.size() + n) > MAX_ASSET_BYTES)
      return fail("asset " + relativePath + " is too large");
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace engine
