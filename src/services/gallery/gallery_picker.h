#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/i18n/message.h"
#include "engine/image/texture.h"

namespace services {

// The device gallery as the game calls it: pick one image, then load it.
class GalleryPicker : public engine::Component {
 public:
  enum class Permission { Denied = 0, Granted = 1 };
  static const char* PermissionName(Permission permission) {
    return permission == Permission::Granted ? "Granted" : "Denied";
  }
  // The picked file's path, or none when the player cancelled.
  using PickCallback = std::function<void(std::optional<std::string> path)>;

  // Opens the picker; returns the permission result at once and answers later through `callback`
  // (on the main thread). A new pick replaces one still open, which is answered as cancelled.
  virtual Permission PickImage(const engine::Message& title, const std::string& mimeType, int maxSize,
                               PickCallback callback) = 0;
  // The image at `path` as a readable texture, scaled down to at most `maxSize` a side (-1: no
  // limit); none, with a reason, on failure.
  virtual std::shared_ptr<engine::Texture> LoadImageAtPath(const std::string& path, int maxSize,
                                                           std::string* error) = 0;
  // The same off the main thread: `done` gets the texture (none, with the reason, on failure) in a
  // later frame, on the main thread. A picker without threads of its own loads at once.
  using LoadCallback =
      std::function<void(std::shared_ptr<engine::Texture> texture, const std::string& error)>;
  virtual void LoadImageAtPathLater(const std::string& path, int maxSize, LoadCallback done) {
    std::string error;
    auto texture = LoadImageAtPath(path, maxSize, &error);
    if (done) done(std::move(texture), error);
  }
  // A LoadImageAtPathLater has not called back yet.
  virtual bool IsLoading() const { return false; }
  virtual bool IsPicking() const = 0;
  // A pick was answered in this frame (the back key that cancelled it is then used up).
  virtual bool AnsweredThisFrame() const = 0;
  // Answers the open pick as the player would (a path, or none to cancel); false when none is open.
  virtual bool Answer(std::optional<std::string> path) = 0;
};

}  // namespace services
