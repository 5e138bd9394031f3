#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class LibraryItem;
}

namespace app {

class UiAssets;

// One thumbnail of a home-screen grid, "LibraryItem_" + item name, under `parent`: a white card,
// the pixel-sharp picture and its badges ("CompleteImage" tick, "AdLocked" video, "PriceSubstrate"
// with the coin and its "Text"). Its press is the item's OnClick.
game::LibraryItem& BuildLibraryItem(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                                    const std::string& itemName);

}  // namespace app
