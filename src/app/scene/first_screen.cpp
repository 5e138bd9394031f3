/*
 * Builds the opening screen: a title, a subtitle, a start button and a message that begins hidden.
 * Pressing the button goes through a Ref to the message component, which is asked to show a fixed
 * text. The parts are placed by fractions of the screen, so their spacing follows its height.
 */
#include "app/scene/first_screen.h"

#include "app/scene/start_message.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {
namespace {

constexpr engine::Color BACKGROUND = engine::Color::FromBytes(253, 243, 232);
// The last byte is the opacity: 235 of 255 lets a little of the background through.
constexpr engine::Color TOAST = engine::Color::FromBytes(60, 44, 78, 235);

}  // namespace

// The background colour is set on the scene's renderer, not on an object under the root, so hiding
// "FirstScreen" does not take it away.
void BuildFirstScreen(const SceneContext& context) {
  using window_parts::AddLabel;
  using window_parts::AddSprite;
  using window_parts::INK;
  using window_parts::Place;
  using window_parts::SOFT_INK;
  using window_parts::Stretch;
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir);
  // The background is the clear colour: a full-screen image would cost the software renderer of
  // headless runs several milliseconds a frame for nothing.
  engine::Renderer::Get(scene).clearColor = BACKGROUND;

  engine::GameObject& root = scene.CreateObject("FirstScreen");
  root.AddComponent<engine::Canvas>();

  AddLabel(Place(scene, "Title", root, {0.5f, 0.64f}, {700, 200}), assets, "Hueville", 150, INK);
  AddLabel(Place(scene, "Subtitle", root, {0.5f, 0.55f}, {700, 80}), assets, "Colour by number", 56,
           SOFT_INK);

  engine::GameObject& buttonObject = Place(scene, "StartButton", root, {0.5f, 0.36f}, {360, 128});
  AddSprite(buttonObject, assets, "button_primary.png");
  auto& button = buttonObject.AddComponent<engine::Button>();
  AddLabel(Stretch(scene, "Label", buttonObject), assets, "Start", 60, engine::Color::White());

  engine::GameObject& messageObject = Place(scene, "StartMessage", root, {0.5f, 0.22f}, {560, 110});
  auto& messageImage = AddSprite(messageObject, assets, "toast_background.png");
  messageImage.color = TOAST;
  // Lets touches pass through the message's background while it is showing.
  messageImage.raycastTarget = false;
  engine::GameObject& messageText = Stretch(scene, "Text", messageObject);
  auto& message = messageObject.AddComponent<StartMessage>();
  // The label is set before the object is hidden and the click connected, so the component has its
  // text by the first press.
  message.label = &AddLabel(messageText, assets, "", 48, engine::Color::White());
  messageObject.SetActive(false);

  // The listener holds a Ref rather than a plain pointer, so a press after the message is
  // destroyed does nothing.
  engine::Ref<StartMessage> shown(message);
  button.onClick.AddListener(button, [shown] {
    if (StartMessage* m = shown.get()) m->Show(START_MESSAGE_TEXT);
  });
}

}  // namespace app
