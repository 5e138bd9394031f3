/*
 * Builds two celebration windows, both hidden at first: the dialog for a finished picture and the
 * one for a finished level. The dialog's parts are handed to the game controller, which shows and
 * hides them, and its buttons call back into that controller, some after paying gold. The level
 * window instead has a component of its own that holds its parts and answers its button. Callbacks
 * reach their targets through a lookup or a checked reference at the time of the press, so a
 * target that is gone means no action.
 */
#include "app/scene/complete_windows_builder.h"

#include <functional>

#include "app/scene/canvas_layers.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/replay_builder.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/economy/gold_controller.h"
#include "game/library/complete_level_window.h"
#include "game/library/confetti_fall.h"
#include "game/library/game_controller.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Vec2 PANEL{660, 700};
// The panel's lower edge above the screen's bottom: over the banner strip (112 units) that shows
// with the board.
constexpr float PANEL_BOTTOM = 136;
constexpr engine::Color CONFETTI[] = {
    engine::Color::FromBytes(255, 99, 132), engine::Color::FromBytes(255, 196, 64),
    engine::Color::FromBytes(80, 200, 120), engine::Color::FromBytes(90, 150, 255),
    engine::Color::FromBytes(190, 110, 240)};

// Looks the controller up on each press instead of capturing it, so a button does nothing when
// there is no controller. The action is moved into the listener, which keeps it for as long as the
// listener lives.
void OnClick(engine::Button& button, std::function<void(game::GameController&)> action) {
  button.onClick.AddListener(button, [action = std::move(action)] {
    if (game::GameController* c = game::GameController::TryInstance()) action(*c);
  });
}

void SetPosition(engine::GameObject& o, engine::Vec2 p) {
  o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(p);
}

// A spray of paper pieces falling over the panel: the celebration of a finished picture.
engine::GameObject& BuildSalut(engine::Scene& scene, const UiAssets& assets, engine::GameObject& panel) {
  engine::GameObject& salut = Place(scene, "SalutWin", panel, {0.5f, 1}, {PANEL.x, 200});
  SetPosition(salut, {0, 60});
  // Dividing by 13, not 14, spreads the pieces over the full width, the first at 0 and the last at
  // 1.
  for (int i = 0; i < 14; ++i) {
    // The height looks random but is the same each time: (i * 7) % 5 runs 0, 2, 4, 1, 3, giving
    // 0.2, 0.5, 0.8, 0.35, 0.65 of the spray's height.
    engine::GameObject& piece =
        Place(scene, "Piece", salut, {static_cast<float>(i) / 13, 0.2f + 0.6f * ((i * 7) % 5) / 4}, {34, 20});
    // Turns of 0, 47, 94, 141, then 188 - 180 = 8 degrees, so neighbours do not line up.
    piece.transform().SetLocalRotation(static_cast<float>((i * 47) % 180));
    // The pieces hang over the panel and must not take presses meant for what lies under them.
    AddCard(piece, assets, CONFETTI[i % 5]).raycastTarget = false;
  }
  salut.AddComponent<game::ConfettiFall>();
  return salut;
}

// The veil and the panel are separate children of a root that stays on, so the controller can
// switch each by itself. The panel is fixed to the screen's bottom edge and its buttons are placed
// from its own bottom edge upward.
void BuildCompleteDialog(engine::Scene& scene, const UiAssets& assets, game::GameController& controller,
                         const std::string& dataDir) {
  engine::GameObject& root = scene.CreateObject("CompleteWindow");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::COMPLETE_WINDOW;

  // A light veil that leaves the finished picture in sight above the panel.
  engine::GameObject& overlay = Stretch(scene, "CompleteOverlay", root);
  overlay.AddComponent<engine::Image>().color = engine::Color::FromBytes(40, 28, 56, 60);
  overlay.SetActive(false);

  engine::GameObject& panel = Panel(scene, "CompleteDialog", root, assets, {0.5f, 0}, PANEL);
  // Positions are those of centres: 350 + 136 = 486 puts the lower edge at 136.
  SetPosition(panel, {0, PANEL.y * 0.5f + PANEL_BOTTOM});
  // Larger on a wide screen, its lower edge where it was, the picture shown above it.
  engine::Ref<engine::GameObject> panelRef(panel);
  engine::Ref<game::GameController> controllerRef(controller);
  // At scale 1.2 the centre goes to 350 * 1.2 + 136 = 556 and the top to 136 + 840 = 976, while
  // the lower edge stays at 136. A hidden panel is not moved, but the controller's
  // completeWindowTop is updated all the same, so it is right before the panel is shown.
  panel.AddComponent<LandscapeFit>().onScale = [panelRef, controllerRef](float scale) {
    if (engine::GameObject* p = panelRef.get(); p && p->activeSelf())
      SetPosition(*p, {0, PANEL.y * 0.5f * scale + PANEL_BOTTOM});
    if (game::GameController* c = controllerRef.get()) c->completeWindowTop = PANEL_BOTTOM + PANEL.y * scale;
  };
  // Marks a place out of sight: a panel centred 700 below the screen's bottom has its top at -350,
  // and stays hidden there at any scale under 2.
  engine::GameObject& out = Place(scene, "CompleteOut", root, {0.5f, 0}, {10, 10});
  SetPosition(out, {0, -PANEL.y});

  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 1}, {560, 90});
  SetPosition(title, {0, -72});
  AddLabel(title, assets, engine::Msg("Well done!"), 64, INK);
  engine::GameObject& line = Place(scene, "Text", panel, {0.5f, 1}, {560, 60});
  SetPosition(line, {0, -135});
  AddLabel(line, assets, engine::Msg("The picture is finished"), 38, SOFT_INK);
  engine::GameObject& salut = BuildSalut(scene, assets, panel);

  // The way on to the next picture, above three rows of buttons clear of the panel's lower edge.
  engine::Button& next = TextButton(scene, "NextPictureButton", panel, assets, "button_primary.png",
                                    engine::Msg("Next picture"), {0.5f, 0}, {600, 112});
  SetPosition(next.gameObject(), {0, 420});
  // "+10" here and "+20" on the next button are fixed text, not read from the gold controller, so
  // they must be kept in step with what it pays.
  engine::Button& win = IconButton(scene, "WinLevelButton", panel, assets, "button_secondary.png",
                                   "icon_coin.png", engine::Message::Verbatim("+10"), {0.5f, 0}, {290, 112});
  SetPosition(win.gameObject(), {-155, 302});
  engine::Button& reward =
      IconButton(scene, "WinRewardLevelButton", panel, assets, "button_primary.png", "icon_video.png",
                 engine::Message::Verbatim("+20"), {0.5f, 0}, {290, 112});
  SetPosition(reward.gameObject(), {155, 302});
  // Restart and Back take exactly the places of the two reward buttons above. Only one pair can be
  // on at a time, which is why the controller is given all four to switch.
  engine::Button& restart = IconButton(scene, "RestartLevelButton", panel, assets, "button_primary.png",
                                       "icon_restart.png", engine::Msg("Restart"), {0.5f, 0}, {290, 112});
  SetPosition(restart.gameObject(), {-155, 302});
  engine::Button& back = TextButton(scene, "BackFromCompleteButton", panel, assets, "button_secondary.png",
                                    engine::MsgC("button", "Back"), {0.5f, 0}, {290, 112});
  SetPosition(back.gameObject(), {155, 302});

  // Two columns 290 wide at -155 and 155 leave 20 between them and together match the 600 of the
  // top button. This row covers heights 136 to 232 and the one below 24 to 120.
  engine::Button& replay = IconButton(scene, "ReplayButton", panel, assets, "button_secondary.png",
                                      "icon_restart.png", engine::Msg("Replay"), {0.5f, 0}, {290, 96});
  SetPosition(replay.gameObject(), {-155, 184});
  engine::Button& share = IconButton(scene, "ShareButton", panel, assets, "button_secondary.png",
                                     "icon_share.png", engine::Msg("Share"), {0.5f, 0}, {290, 96});
  SetPosition(share.gameObject(), {155, 184});
  // The time-lapse: watched over the board, or saved to the pictures folder.
  engine::Button& watch =
      IconButton(scene, "WatchButton", panel, assets, "button_secondary.png", "icon_timelapse.png",
                 engine::MsgC("time-lapse", "Watch"), {0.5f, 0}, {290, 96});
  SetPosition(watch.gameObject(), {-155, 72});
  engine::Button& exportButton = IconButton(scene, "ExportButton", panel, assets, "button_secondary.png",
                                            "icon_export.png", engine::Msg("Export"), {0.5f, 0}, {290, 96});
  SetPosition(exportButton.gameObject(), {155, 72});
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  SetPosition(close.gameObject(), {-34, -34});
  panel.SetActive(false);

  // The plain reward goes home with its gold; the video's reward goes home once a video plays
  // (with none ready the toast says so and the window stays).
  OnClick(win, [](game::GameController& c) {
    if (game::GoldController* gold = game::GoldController::TryInstance()) gold->WinLevel();
    c.OnMainBackClick(true);
  });
  OnClick(reward, [](game::GameController& c) {
    game::GoldController* gold = game::GoldController::TryInstance();
    game::AdManager* ads = game::AdManager::TryInstance();
    // Asked before WinLevelReward, which may use up the very video the question is about. The
    // reward call is made even when the answer is no, since that is how the player gets to hear of
    // it.
    const bool ready = ads && ads->CanShowReward();
    if (gold) gold->WinLevelReward();
    if (ready) c.OnMainBackClick(true);
  });
  OnClick(back, [](game::GameController& c) { c.BackFromComplete(); });
  // After a first finish the way on pays the plain reward, as the way home does.
  OnClick(next, [](game::GameController& c) {
    // The plain reward button being on is the sign that this finish still has its gold to pay.
    // With Restart and Back in its place, the player goes on without a second payment.
    engine::GameObject* plain = c.buttonWinLevel.get();
    if (plain && plain->activeSelf())
      if (game::GoldController* gold = game::GoldController::TryInstance()) gold->WinLevel();
    c.ClickNextPicture();
  });
  OnClick(close, [](game::GameController& c) { c.CloseCompleteDialog(); });
  OnClick(replay, [](game::GameController& c) { c.ReplayGame(); });
  OnClick(share, [](game::GameController& c) { c.ShareCompleteGame(); });

  controller.completeDialog = engine::Ref<engine::GameObject>(panel);
  controller.dialogOverlay = engine::Ref<engine::GameObject>(overlay);
  controller.buttonWinLevel = engine::Ref<engine::GameObject>(win.gameObject());
  controller.buttonWinRewardLevel = engine::Ref<engine::GameObject>(reward.gameObject());
  controller.restartLevelButton = engine::Ref<engine::GameObject>(restart.gameObject());
  controller.backFromCompleteLevelButton = engine::Ref<engine::GameObject>(back.gameObject());
  controller.completeOutTr = engine::Ref<engine::GameObject>(out);
  controller.nextPictureButton = engine::Ref<engine::GameObject>(next.gameObject());
  controller.SalutWin = engine::Ref<engine::GameObject>(salut);
  // The top at scale 1: 136 + 700 = 836. It gives the controller a usable value until the fit
  // callback reports a scale.
  controller.completeWindowTop = PANEL_BOTTOM + PANEL.y;
  // Watch and Export get no listener in this function; they are passed on here, together with the
  // controller that now holds its parts.
  BuildReplay(scene, root, controller, watch, exportButton, dataDir);
}

// Here the panel is a child of the backdrop, so one switch hides it all. Being centred, it can
// grow about its middle and needs no callback to correct its position, unlike the dialog above.
void BuildCompleteLevelWindow(engine::Scene& scene, const UiAssets& assets) {
  engine::GameObject& root = scene.CreateObject("CompleteLevelWindowCanvas");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::LEVEL_COMPLETE_WINDOW;
  engine::GameObject& background = Backdrop(scene, "CompleteLevelBackground", root);
  engine::GameObject& panel =
      Panel(scene, "CompleteLevelWindow", background, assets, {0.5f, 0.5f}, {640, 700});
  panel.AddComponent<LandscapeFit>();
  // From the top: the medal, the title, the button, each with room round it.
  engine::GameObject& smoke = Place(scene, "Smoke", panel, {0.5f, 0.66f}, {420, 420});
  AddSprite(smoke, assets, "soft_circle.png").raycastTarget = false;
  engine::GameObject& image = Place(scene, "CompleteImage", panel, {0.5f, 0.66f}, {260, 260});
  AddSprite(image, assets, "icon_finished.png").raycastTarget = false;
  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 0.37f}, {560, 80});
  AddLabel(title, assets, engine::Msg("Level complete!"), 58, INK);
  engine::Button& next = TextButton(scene, "NextLevelButton", panel, assets, "button_primary.png",
                                    engine::Msg("Next level"), {0.5f, 0}, {400, 130});
  SetPosition(next.gameObject(), {0, 110});
  // The sound source and the window component sit on the root, not on the backdrop, so hiding the
  // backdrop does not switch them off.
  auto& source = root.AddComponent<engine::AudioSource>();
  auto& window = root.AddComponent<game::CompleteLevelWindow>();
  window.source = engine::Ref<engine::AudioSource>(source);
  engine::Ref<game::CompleteLevelWindow> windowRef(window);
  // Holds a reference that is checked on each press, so the button does not rely on the window
  // outliving it.
  next.onClick.AddListener(next, [windowRef] {
    if (game::CompleteLevelWindow* w = windowRef.get()) w->ClickNextLevel();
  });
  window.background = engine::Ref<engine::GameObject>(background);
  window.smokeEffect = engine::Ref<engine::GameObject>(smoke);
  window.completeImage = engine::Ref<engine::GameObject>(image);
  window.nextLevelButton = engine::Ref<engine::Button>(next);
  background.SetActive(false);
}

}  // namespace

void BuildCompleteWindows(const SceneContext& context, game::GameController& controller) {
  // One asset loader serves both windows and ends with this call, so no listener made during the
  // build may keep a reference to it.
  UiAssets assets(context.assetDir, context.scene);
  BuildCompleteDialog(context.scene, assets, controller, context.dataDir);
  BuildCompleteLevelWindow(context.scene, assets);
}

}  // namespace app
