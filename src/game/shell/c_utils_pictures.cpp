#include "game/shell/c_utils_pictures.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/files/atomic_file.h"
#include "engine/files/background_writer.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_decoder.h"
#include "engine/image/image_header.h"
#include "engine/web/web_client.h"
#include "game/core/c_utils.h"
#include "game/shell/game_config.h"
#include "game/shell/picture_limits.h"

namespace game {
namespace {

constexpr std::string_view STORE_PAGE = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view SOCIAL_PAGE = "fb://page/";

template <class T>
T* Service() {
  engine::Scene* scene = Platform::scene();
  return scene ? scene->GetService<T>() : nullptr;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Checks the header and walks the file without decoding it: enough to refuse what is no picture, a
// damaged one or a huge one before writing it.
bool IsAcceptablePicture(const std::vector<std::uint8_t>& bytes, std::string& reason) {
  auto header = engine::ReadCheckedImageHeader(bytes);
  if (!header) {
    reason = header.error();
    return false;
  }
  if (header->width > picture_limits::MAX_SIDE || header->height > picture_limits::MAX_SIDE) {
    reason = "picture is " + std::to_string(header->width) + " x " + std::to_string(header->height) +
             " pixels, over the limit of " + std::to_string(picture_limits::MAX_SIDE);
    return false;
  }
  return true;
}

// Store ids are package names: letters, digits, '.' and '_'. Anything else would change the address.
bool IsPlainAppId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
      return false;
  return true;
}

// Writes on the scene's background writer, so a frame never waits for the disk; the task waits
// instead, and then the file is there. Without the service the write happens here.
engine::Task WriteFile(std::string path, std::vector<std::uint8_t> bytes, bool& ok) {
  auto* writer = Service<engine::BackgroundWriter>();
  if (!writer) {
    auto written = engine::WriteFileAtomic(path, bytes);
    ok = written.ok();
    if (!ok) engine::Log::Warning("CUtils: cannot write " + path + ": " + written.error());
    co_return;
  }
  const auto ticket = writer->Write(std::move(path), std::move(bytes));
  // A plain loop: GCC 12 destroys a lambda capture of a coroutine's co_await operand twice.
  while (!ticket.finished()) co_await engine::NextFrame();
  ok = ticket.succeeded();
}

struct Decoded {
  bool done = false;
  std::shared_ptr<engine::Texture> texture;
  std::string error;
};

// Decodes the file at `path` (or, with no path, `bytes`) within the picture limits on the scene's
// job queue, where a decode that hangs is given up at its deadline, and waits for it in frames.
// Without the service the decode happens here.
engine::Task DecodeOnTheQueue(std::string path, std::vector<std::uint8_t> bytes,
                              std::shared_ptr<Decoded> out) {
  auto* decoder = Service<engine::ImageDecoder>();
  if (!decoder) {
    auto decoded = path.empty() ? engine::DecodeImage(bytes, picture_limits::Image())
                                : engine::LoadImageFile(path, picture_limits::Image());
    out->texture = decoded.value_or(nullptr);
    out->error = decoded.error();
    co_return;
  }
  auto finished = [out](engine::ImageDecoder::Decoded decoded) {
    out->texture = decoded.value_or(nullptr);
    out->error = decoded.error();
    out->done = true;
  };
  if (path.empty())
    decoder->Decode(std::move(bytes), picture_limits::Image(), finished);
  else
    decoder->DecodeFile(std::move(path), picture_limits::Image(), finished);
  // A plain loop: GCC 12 destroys a lambda capture of a coroutine's co_await operand twice.
  while (!out->done) co_await engine::NextFrame();
}

}  // namespace

std::string CUtils::GetLocalPath(std::string_view fileName) {
  auto* folders = Service<engine::DataFolders>();
  if (!folders) {
    engine::Log::Error("CUtils: no folders bound; picture files are unavailable");
    return {};
  }
  // Downloads, and only they, are written through here: the cache folder takes them, since any of
  // them can be fetched again.
  auto path = folders->CacheFile(fileName);
  if (!path) {
    engine::Log::Warning("CUtils: " + path.error());
    return {};
  }
  return *path;
}

bool CUtils::LoadFromLocal(const TextureCallback& callback, const std::string& localPath) {
  if (localPath.empty()) return false;
  // Read at once: a library of a thousand thumbnails pays for every look at the folder.
  auto texture = engine::LoadImageFile(localPath, picture_limits::Image());
  // Unlike a texture that silently fails to decode, a damaged file is reported, so the caller
  // can fetch the picture again instead of showing it broken for ever. No file is no news.
  if (!texture) {
    if (IsFile(localPath)) engine::Log::Warning("CUtils: picture file is damaged: " + texture.error());
    return false;
  }
  if (callback) callback(*std::move(texture));
  return true;
}

bool CUtils::MoveAside(const std::string& localPath) {
  if (localPath.empty() || !IsFile(localPath)) return false;
  const std::string aside = localPath + ".damaged";
  if (std::rename(localPath.c_str(), aside.c_str()) != 0) {
    // Not even renamable: remove it, so it is at least not trusted again.
    std::remove(localPath.c_str());
    engine::Log::Warning("CUtils: removed the damaged picture file " + localPath);
    return true;
  }
  engine::Log::Warning("CUtils: moved the damaged picture file aside to " + aside);
  return true;
}

engine::Task CUtils::LoadPicture(std::string url, std::string fileName, TextureCallback callback,
                                 bool* refused) {
  const std::string localPath = GetLocalPath(fileName);
  if (localPath.empty()) co_return;
  if (IsFile(localPath)) {
    auto cached = std::make_shared<Decoded>();
    co_await DecodeOnTheQueue(localPath, {}, cached);
    if (cached->texture) {
      if (callback) callback(std::move(cached->texture));
      co_return;
    }
    // Unlike a texture that silently fails to decode, a damaged file is reported, so the picture
    // is fetched again instead of shown broken for ever.
    engine::Log::Warning("CUtils: picture file is damaged: " + cached->error);
    MoveAside(localPath);
  }
  auto* web = Service<engine::WebClient>();
  if (!web) co_return;
  auto request = web->Get(url, {}, picture_limits::ImageDownload());
  co_await request;
  if (!request->succeeded()) {
    // As LoadFromLocal again: normally there is no file by now.
    if (IsFile(localPath)) {
      auto cached = std::make_shared<Decoded>();
      co_await DecodeOnTheQueue(localPath, {}, cached);
      if (cached->texture && callback) callback(std::move(cached->texture));
    }
    co_return;
  }
  auto fresh = std::make_shared<Decoded>();
  co_await DecodeOnTheQueue({}, request->bytes(), fresh);
  if (!fresh->texture) {
    engine::Log::Warning("CUtils: " + engine::RedactUrlForLog(url) + " is not a picture: " + fresh->error);
    // Nothing of it is written.
    if (refused) *refused = true;
    co_return;
  }
  // The bytes just decoded are a sound PNG or JPEG; keeping them spares an encode on this thread.
  // A JPEG is kept too: files are recognised by their content, not their name.
  if (callback) callback(fresh->texture);
  bool written = false;
  co_await WriteFile(localPath, request->bytes(), written);
}

engine::Task CUtils::CachePicture(std::string url, std::string fileName, std::function<void(bool)> result) {
  const std::string localPath = GetLocalPath(fileName);
  auto* web = Service<engine::WebClient>();
  if (localPath.empty() || !web) {
    if (result) result(false);
    co_return;
  }
  auto request = web->Get(url, {}, picture_limits::ImageDownload());
  co_await request;
  bool ok = request->succeeded();
  std::string reason;
  if (ok && !IsAcceptablePicture(request->bytes(), reason)) {
    engine::Log::Warning("CUtils: " + engine::RedactUrlForLog(url) + " is not a picture: " + reason);
    ok = false;
  }
  if (ok) co_await WriteFile(localPath, request->bytes(), ok);
  if (result) result(ok);
}

engine::Sprite CUtils::CreateSprite(std::shared_ptr<engine::Texture> texture, int width, int height) {
  engine::Sprite sprite;
  sprite.texture = std::move(texture);
  sprite.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  sprite.pivot = {0.5f, 0.5f};
  sprite.pixelsPerUnit = 100;
  return sprite;
}

void CUtils::OpenStore() {
  const GameConfig* config = GameConfig::TryInstance();
  OpenStore(config ? std::string_view(config->androidPackageID) : std::string_view());
}

void CUtils::OpenStore(std::string_view id) {
  if (!IsPlainAppId(id)) {
    engine::Log::Warning("CUtils: no store page opened: the app id is empty or not a package name");
    return;
  }
  if (auto* device = Service<engine::Device>()) device->OpenUrl(std::string(STORE_PAGE) + std::string(id));
}

void CUtils::LikeFacebookPage(std::string_view faceID) {
  // The social app's own link; a desktop has no handler for it, and the device refuses it there
  // with a log line. The like is stored either way, as on phones.
  if (auto* device = Service<engine::Device>())
    device->OpenUrl(std::string(SOCIAL_PAGE) + std::string(faceID));
  SetLikeFbPage(faceID);
}

}  // namespace game
