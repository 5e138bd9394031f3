#include "engine/files/asset_reader.h"

#include <SDL.h>
#include <sys/stat.h>

#include <memory>

#include "engine/core/sdl_handles.h"

namespace engine {
namespace {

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

Result<std::vector<std::uint8_t>> ReadAsset(const std::string& assetRoot, const std::string& relativePath) {
  if (!IsSafeAssetPath(relativePath)) return Error("refusing asset path \"" + relativePath + "\"");

  std::string path = assetRoot;
  if (!path.empty() && path.back() != '/') path += '/';
  path += relativePath;

  // Where assets are plain files, a folder would open and then read as nonsense.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return Error("asset " + relativePath + " is a folder");

  auto bytes = ReadThroughSdl(path, MAX_ASSET_BYTES);
  if (!bytes) return Error("asset " + relativePath + ": " + bytes.error());
  return bytes;
}

Result<std::vector<std::uint8_t>> ReadThroughSdl(const std::string& path, std::int64_t maxBytes) {
  SdlRwOpsPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
  if (!rw) return Error(std::string("cannot open: ") + SDL_GetError());
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  std::vector<std::uint8_t> bytes;
  // The size is only a hint (streams may not know it); the count below is what holds.
  Sint64 size = SDL_RWsize(rw.get());
  if (size > maxBytes) return Error(tooLarge);
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    std::size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk);
    if (n == 0) break;
    if (static_cast<std::int64_t>(bytes.size() + n) > maxBytes) return Error(tooLarge);
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace engine
