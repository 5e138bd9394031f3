#include "app/scene/first_screen.h"

#include "app/scene/start_message.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

constexpr engine::Color BACKGROUND = engine::Color::FromBytes(253, 243, 232);
constexpr engine::Color INK = engine::Color::FromBytes(74, 52, 96);
constexpr engine::Color SOFT_INK = engine::Color::FromBytes(128, 106, 146);
constexpr engine::Color TOAST = engine::Color::FromBytes(60, 44, 78, 235);

// Anchored at a point of the parent (fractions), `size` canvas units around it.
engine::GameObject& Place(engine::Scene& scene, const char* name, engine::GameObject& parent, engine::Vec2 anchor,
                          engine::Vec2 size) {
  engine::GameObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  return o;
}

engine::Text& AddText(engine::GameObject& o, const UiAssets& assets, const char* text, float size,
                      engine::Color color) {
  auto& label = o.AddComponent<engine::Text>();
  label.font = assets.BoldFont();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.wrap = false;
  return label;
}

}  // namespace

void BuildFirstScreen(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir);
  // The background is the clear colour: a full-screen image would cost the software renderer of
  // headless runs several milliseconds a frame for nothing.
  engine::Renderer::Get(scene).clearColor = BACKGROUND;

  engine::GameObject& root = scene.CreateObject("FirstScreen");
  root.AddComponent<engine::Canvas>();

  AddText(Place(scene, "Title", root, {0.5f, 0.64f}, {700, 200}), assets, "Hueville", 150, INK).raycastTarget = false;
  AddText(Place(scene, "Subtitle", root, {0.5f, 0.55f}, {700, 80}), assets, "Colour by number", 56, SOFT_INK)
      .raycastTarget = false;

  engine::GameObject& buttonObject = Place(scene, "StartButton", root, {0.5f, 0.36f}, {360, 128});
  auto& buttonImage = buttonObject.AddComponent<engine::Image>();
  buttonImage.sprite = assets.Sprite("button_primary.png", 44, 56, 44, 46);
  buttonImage.type = engine::Image::Type::Sliced;
  auto& button = buttonObject.AddComponent<engine::Button>();
  engine::GameObject& labelObject = scene.CreateObject("Label", &buttonObject);
  labelObject.AddComponent<engine::RectTransform>().SetStretch();
  AddText(labelObject, assets, "Start", 60, engine::Color::White()).raycastTarget = false;

  engine::GameObject& messageObject = Place(scene, "StartMessage", root, {0.5f, 0.22f}, {560, 110});
  auto& messageImage = messageObject.AddComponent<engine::Image>();
  messageImage.sprite = assets.Sprite("toast_background.png", 48, 48, 48, 46);
  messageImage.type = engine::Image::Type::Sliced;
  messageImage.color = TOAST;
  messageImage.raycastTarget = false;
  engine::GameObject& messageText = scene.CreateObject("Text", &messageObject);
  messageText.AddComponent<engine::RectTransform>().SetStretch();
  auto& message = messageObject.AddComponent<StartMessage>();
  engine::Text& messageLabel = AddText(messageText, assets, "", 48, engine::Color::White());
  messageLabel.raycastTarget = false;
  message.label = &messageLabel;
  messageObject.SetActive(false);

  engine::Ref<StartMessage> shown(message);
  button.onClick.AddListener(button, [shown] {
    if (StartMessage* m = shown.get()) m->Show(START_MESSAGE_TEXT);
  });
}

}  // namespace app
