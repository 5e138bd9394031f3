#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/i18n/message.h"
#include "engine/ui/ui_event.h"
#include "game/dialogs/dialog.h"
#include "game/dialogs/dialog_type.h"
#include "game/shell/singleton.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Builds one new, inactive dialog object under `parent` and returns its Dialog (none on failure).
using DialogTemplate = std::function<Dialog*(engine::GameObject& parent)>;

// Shows dialogs made from templates and keeps the stack of those shown. `current` is the one on
// top. A dialog hidden by STACK comes back (SHOW_PREVIOUS) when the dialog above it closes;
// onDialogsOpened is raised at every showing, onDialogsClosed when the last one has closed.
class DialogController : public Singleton<DialogController, SingletonPolicy::Latest> {
 public:
  engine::Ref<Dialog> current;
  // Scene data, indexed by DialogType; an empty entry has no dialog.
  std::vector<DialogTemplate> baseDialogs;
  engine::UiEvent<> onDialogsOpened;
  engine::UiEvent<> onDialogsClosed;
  // Bottom first; the top is the last entry.
  std::vector<engine::Ref<Dialog>> dialogs;
  // What a dialog with enableAd asks for, Dialog::AD_DELAY seconds after it shows: the gated
  // interstitial of game/ads, bound by the scene builder (the adverts sit above the dialogs).
  // Unbound, dialogs ask for nothing.
  std::function<void()> requestInterstitial;

  DialogController() { DisableUpdates(); }

  void ShowDialog(DialogType type);
  void ShowDialog(DialogType type, DialogShow option);
  void ShowYesNoDialog(const engine::Message& title, const engine::Message& content,
                       std::function<void()> onYesListener, std::function<void()> onNoListenter,
                       DialogShow option);
  // A new dialog from the template of `type`, placed where the controller is; none (with one log
  // line) when there is no template for it.
  Dialog* GetDialog(DialogType type);
  void ShowDialog(Dialog* dialog, DialogShow option);
  void CloseCurrentDialog();
  // Closes the dialog on top only when it is of this type.
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const { return static_cast<bool>(current); }
  bool IsDialogShowing(DialogType type) const;

 private:
  void OnDialogClosed(Dialog& dialog);
  void DropDeadDialogs();
};

}  // namespace game
