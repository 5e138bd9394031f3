#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/font_cache.h"
#include "engine/render/text_label.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using testing::HeadlessApp;
using testing::ReturningPlayer;
using testing::TempDir;

void CollectFonts(const engine::GameObject& o, std::set<const engine::Font*>& fonts) {
  if (auto* text = o.GetComponent<engine::Text>(); text && text->font) fonts.insert(text->font.get());
  if (auto* label = o.GetComponent<engine::TextLabel>(); label && label->font())
    fonts.insert(label->font().get());
  for (auto& child : o.children()) CollectFonts(*child, fonts);
}

// Every screen, window and tile number draws from one font and so from one glyph atlas: a screen
// that opened its own would cost a start-up atlas and its upload again.
TEST(SharedFontTest, EveryTextOfTheSceneSharesOneFontAndItsAlphaAtlas) {
  TempDir dir;
  HeadlessApp headless(ReturningPlayer(dir / "data"), {}, 360, 640);
  ASSERT_TRUE(headless.started()) << headless.startError();
  ASSERT_EQ(headless.Run("tap StartGameButton\nopen-window daily\nkey back\nopen-picture JapanHome 4\n"), 0)
      << headless.runner().lastError();
  std::set<const engine::Font*> fonts;
  for (auto& root : headless.app().scene().roots()) CollectFonts(*root, fonts);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(engine::FontCache::Of(headless.app().scene()).size(), 1u);
  EXPECT_EQ((*fonts.begin())->atlas()->format(), engine::TextureFormat::Alpha);
}

}  // namespace
}  // namespace app
