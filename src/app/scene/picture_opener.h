#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace app {

// Opens built-in picture N of LEVEL the way a tap on its unlocked thumbnail does (the command
// line's --open and the scripts' open-picture): the library's own thumbnail when the library of
// that level is built, otherwise a thumbnail made for it. The board shows it a frame later.
// False, with the reason, when the picture is missing or a picture is open already.
bool OpenBuiltInPicture(engine::Scene& scene, const std::string& assetDir, std::string_view level, int number,
                        std::string& error);

}  // namespace app
