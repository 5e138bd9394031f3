#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/image/texture.h"
#include "engine/task/task.h"

namespace game::CUtils {

// The CUtils helpers for picture files in the persistent data folder, their downloads and the
// store links (the rest of CUtils is in game/core/c_utils.h).
using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
// The cache folder (where downloaded pictures are kept) joined with `fileName`; empty when there
// is no such folder or the name is not a plain file name (it could reach outside the folder).
std::string GetLocalPath(std::string_view fileName);
// Decodes the picture file at `localPath` and hands it to `callback`; false, with no callback,
// when there is no such file or it is no picture within the picture limits.
bool LoadFromLocal(const TextureCallback& callback, const std::string& localPath);
// The cached file when it reads, else a download that is then cached (a damaged file is moved
// aside first). No callback at all when neither works. Start it on the caller's component.
// A download that is no sound picture is not written and sets `*refused` (when given), so the
// caller can tell it from a network failure worth trying again.
engine::Task LoadPicture(std::string url, std::string fileName, TextureCallback callback,
                         bool* refused = nullptr);
// Downloads `url` into the file; `result` (may be empty) gets whether it worked.
engine::Task CachePicture(std::string url, std::string fileName, std::function<void(bool)> result);
// A sprite over (0, 0, width, height) of the texture, pivot at the centre, 100 pixels per unit.
engine::Sprite CreateSprite(std::shared_ptr<engine::Texture> texture, int width, int height);
// Renames a damaged picture file to fileName + ".damaged" (replacing an older one), so that it
// is downloaded again and can still be looked at. False when there was nothing to move.
bool MoveAside(const std::string& localPath);
// The store pages: this app's (GameConfig.androidPackageID) or another app's.
void OpenStore();
void OpenStore(std::string_view id);
void LikeFacebookPage(std::string_view faceID);

}  // namespace game::CUtils
