#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/script/object_lookup.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/image_decoder.h"
#include "engine/input/input.h"
#include "engine/task/job_queue.h"
#include "engine/ui/slider.h"
#include "game/create/create_flow.h"
#include "game/library/game_controller.h"
#include "services/gallery/in_game_gallery.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

constexpr int CREATE_TAB = 2;

services::InGameGallery* Gallery(ScriptContext& c) {
  engine::GameObject* holder = c.scene().FindByPath("/Gallery");
  return holder ? holder->GetComponent<services::InGameGallery>() : nullptr;
}

// Pictures are decoded on worker threads in real time, while headless frames run far faster. A
// line that needs them has the job queue hand back what is done and runs again a moment later
// (ScriptContext::again) until nothing is on its way, stepping no frame meanwhile, so the game
// clock (and what hangs on it, such as an advert's load) reads the same on any machine; then it
// steps one frame, so the next line sees what the pictures changed, as a player would a moment
// later. `busy` says whether something is still on its way.
Result AwaitPictures(ScriptContext& c, const std::function<bool()>& busy) {
  if (auto* jobs = c.scene().GetService<engine::JobQueue>()) jobs->Poll();
  if (busy()) {
    // Past a decode's own deadline, which ends it either way.
    if (std::chrono::steady_clock::now() - c.lineStarted > std::chrono::seconds(30))
      return "the pictures took over 30 s to decode";
    c.again = true;
    return std::nullopt;
  }
  c.Frames(1);
  return std::nullopt;
}

Result AwaitPhotoLoad(ScriptContext& c) {
  return AwaitPictures(c, [&c] {
    services::InGameGallery* gallery = Gallery(c);
    return gallery && gallery->IsLoading();
  });
}

// Progress thumbnails, catalogue pictures and a picked photo.
Result WaitImages(ScriptContext& c) {
  return AwaitPictures(c, [&c] {
    auto* decoder = c.scene().GetService<engine::ImageDecoder>();
    services::InGameGallery* gallery = Gallery(c);
    return (decoder && decoder->pending() > 0) || (gallery && gallery->IsLoading());
  });
}

// `answered`: the line's first run gave the gallery its answer; the runs after it only wait.
Result PickImage(ScriptContext& c, const std::optional<std::string>& file, bool& answered) {
  if (!answered) {
    services::InGameGallery* gallery = Gallery(c);
    if (!gallery) return "the scene has no gallery";
    if (!gallery->IsPicking()) return "no pick is open (tap CreateButton first)";
    gallery->Answer(file ? std::optional<std::string>(c.ResolveFile(*file)) : std::nullopt);
    answered = true;
  }
  auto result = AwaitPhotoLoad(c);
  if (!c.again) answered = false;
  return result;
}

// The thumbnails are decoded on a worker thread, in real time, while headless frames run far
// faster than that: a screenshot waits for them with this.
Result WaitThumbnails(ScriptContext& c) {
  services::InGameGallery* gallery = Gallery(c);
  if (!gallery) return "the scene has no gallery";
  if (!gallery->IsPicking()) return "no pick is open (tap CreateButton first)";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!gallery->thumbnailsShown()) {
    if (std::chrono::steady_clock::now() > deadline) return "the gallery's thumbnails took over 10 s";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    c.Frames(1);
    if (c.quit || !gallery->IsPicking()) return "the pick ended while its thumbnails loaded";
  }
  // One more frame: the last thumbnails are taken in by a frame's step.
  c.Frames(1);
  return std::nullopt;
}

Result SetSlider(ScriptContext& c, const std::string& path, float value) {
  ObjectLookup lookup(c.scene());
  std::string error;
  auto target = lookup.FindActive(path, error);
  if (!target) return error;
  auto* slider = target->isElement() ? nullptr : target->object->GetComponent<engine::Slider>();
  if (!slider) return "\"" + path + "\" is not a slider";
  if (!slider->interactable) return "\"" + path + "\" is a display-only bar";
  if (value < slider->minValue() || value > slider->maxValue())
    return "the slider runs from " + std::to_string(slider->minValue()) + " to " +
           std::to_string(slider->maxValue());
  // As a drag would: the value is rounded to the slider's steps and its change is sent.
  slider->SetValue(value);
  c.Frames(1);
  return std::nullopt;
}

// Kept for scripts written before the home screen had its tabs: the home screen's create tab,
// selected as its footer button selects it, without the interstitial a tap asks for.
Result OpenCreateTab(ScriptContext& c) {
  game::GameController* controller = game::GameController::TryInstance();
  engine::GameObject* home = controller ? controller->canvasHome.get() : nullptr;
  if (!home || !controller->createFlow) return "the scene has no create tab";
  if (!home->activeInHierarchy()) return "the home screen is not shown";
  controller->SetFooterActive(CREATE_TAB);
  controller->DoTab(CREATE_TAB);
  c.Frames(1);
  return std::nullopt;
}

}  // namespace

// The create tab: the gallery's answer, a file dropped on the window, sliders set as a drag sets
// them, and the tab itself (an alias of its footer button).
void AddCreateCommands(ScriptRunner& runner) {
  runner.AddCommand({"pick-image", "pick-image FILE | pick-image cancel", 1, 1,
                     [](const ScriptArgs& a, std::string&) -> ScriptStep {
                       std::optional<std::string> file;
                       if (a[0].text != "cancel" || a[0].quoted) file = a[0].text;
                       return [file, answered = std::make_shared<bool>(false)](ScriptContext& c) {
                         return PickImage(c, file, *answered);
                       };
                     }});
  runner.AddCommand({"wait-images", "wait-images", 0, 0, [](const ScriptArgs&, std::string&) -> ScriptStep {
                       return [](ScriptContext& c) { return WaitImages(c); };
                     }});
  runner.AddCommand(
      {"wait-thumbnails", "wait-thumbnails", 0, 0, [](const ScriptArgs&, std::string&) -> ScriptStep {
         return [](ScriptContext& c) { return WaitThumbnails(c); };
       }});
  runner.AddCommand(
      {"drop-file", "drop-file FILE", 1, 1, [](const ScriptArgs& a, std::string&) -> ScriptStep {
         return [file = a[0].text, dropped = std::make_shared<bool>(false)](ScriptContext& c) -> Result {
           if (!*dropped) {
             c.input().InjectFileDrop(c.ResolveFile(file));
             c.Settle();
             services::InGameGallery* gallery = Gallery(c);
             if (!gallery || !gallery->IsLoading()) return std::nullopt;
             *dropped = true;
           }
           auto result = AwaitPhotoLoad(c);
           if (!c.again) *dropped = false;
           return result;
         };
       }});
  runner.AddCommand({"set-slider", "set-slider PATH VALUE", 2, 2,
                     [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       auto value = ParseScriptNumber(a[1].text);
                       if (!value) {
                         error = "\"" + a[1].text + "\" is not a number";
                         return nullptr;
                       }
                       return [path = a[0].text, v = static_cast<float>(*value)](ScriptContext& c) {
                         return SetSlider(c, path, v);
                       };
                     }});
  runner.AddCommand(
      {"open-create-tab", "open-create-tab", 0, 0, [](const ScriptArgs&, std::string&) -> ScriptStep {
         return [](ScriptContext& c) { return OpenCreateTab(c); };
       }});
}

}  // namespace app
