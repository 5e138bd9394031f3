/*
 * Builds dialogs from templates and decides what happens to the one already on top. The overloads
 * come down to ShowDialog(Dialog*, DialogShow), which settles the current dialog, makes the new
 * one current, listens for its closing and shows it. The close event leads to OnDialogClosed,
 * which takes the dialog off the stack and shows the next one down through the same ShowDialog
 * with SHOW_PREVIOUS.
 */
#include "game/dialogs/dialog_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/dialogs/yes_no_dialog.h"

namespace game {

void DialogController::ShowDialog(DialogType type) {
  ShowDialog(GetDialog(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
  ShowDialog(GetDialog(type), option);
}

Dialog* DialogController::GetDialog(DialogType type) {
  // A negative value turns into a huge index here and fails the size check as well.
  auto index = static_cast<std::size_t>(type);
  if (index >= baseDialogs.size() || !baseDialogs[index]) {
    engine::Log::Error("DialogController: no dialog template for type " + std::to_string(index));
    return nullptr;
  }
  Dialog* dialog = baseDialogs[index](gameObject());
  if (!dialog) {
    engine::Log::Error("DialogController: the template for type " + std::to_string(index) +
                       " made no dialog");
    return nullptr;
  }
  dialog->dialogType = type;
  return dialog;
}

void DialogController::ShowYesNoDialog(const engine::Message& title, const engine::Message& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListenter, DialogShow option) {
  Dialog* dialog = GetDialog(DialogType::YesNo);
  if (!dialog) return;
  if (engine::Text* t = dialog->title.get()) t->message = title;
  if (engine::Text* m = dialog->message.get()) m->message = content;
  if (auto* yesNo = dynamic_cast<YesNoDialog*>(dialog)) {
    yesNo->onYesClick = std::move(onYesListener);
    yesNo->onNoClick = std::move(onNoListenter);
  } else {
    engine::Log::Warning("DialogController: the YesNo template is no YesNoDialog; its answers do nothing");
  }
  ShowDialog(dialog, option);
}

void DialogController::DropDeadDialogs() {
  std::erase_if(dialogs, [](const engine::Ref<Dialog>& d) { return !d; });
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog) return;
  if (Dialog* shown = current.get()) {
    switch (option) {
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        dialog->gameObject().SetActive(false);
        scene().Destroy(dialog->gameObject());
        return;
      case DialogShow::REPLACE_CURRENT:
        // Closing a shown dialog reports to OnDialogClosed before Close returns, so the old entry
        // leaves the stack before the new one goes on.
        shown->Close();
        break;
      case DialogShow::STACK:
        // Hide raises no closed event, so the entry stays in dialogs to be shown again.
        shown->Hide();
        break;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT:
        break;
    }
  }
  current = engine::Ref<Dialog>(dialog);
  // A returning dialog already has its listeners and its entry. With A and B stacked, dialogs is
  // [A, B]; closing B leaves [A], and showing A again does not make it [A, A].
  if (option != DialogShow::SHOW_PREVIOUS) {
    dialog->onDialogOpened.AddListener(*this, [](Dialog&) {});
    dialog->onDialogClosed.AddListener(*this, [this](Dialog& closed) { OnDialogClosed(closed); });
    dialogs.emplace_back(dialog);
  }
  dialog->Show();
  if (onDialogsOpened.listenerCount() > 0) onDialogsOpened.Invoke();
}

void DialogController::OnDialogClosed(Dialog& dialog) {
  if (current.get() != &dialog) {
    // A dialog under the top one closed by itself (shown OVER_CURRENT): it leaves the stack, so it
    // is never shown again once destroyed.
    std::erase_if(dialogs, [&dialog](const engine::Ref<Dialog>& d) { return d.get() == &dialog; });
    return;
  }
  // Cleared before onDialogsClosed, so its listeners see no dialog showing.
  current.reset();
  // The closed dialog is the top of the stack.
  auto top = std::find_if(dialogs.rbegin(), dialogs.rend(),
                          [&dialog](const engine::Ref<Dialog>& d) { return d.get() == &dialog; });
  // A reverse iterator's base() is one past its element, hence the step by next: for the last of
  // three entries base() is the end, and next(top).base() is index 2.
  if (top != dialogs.rend()) dialogs.erase(std::next(top).base());
  // A dead entry on top would make ShowDialog return on null, and neither an older dialog nor
  // onDialogsClosed would follow.
  DropDeadDialogs();
  if (dialogs.empty()) {
    if (onDialogsClosed.listenerCount() > 0) onDialogsClosed.Invoke();
    return;
  }
  ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::CloseCurrentDialog() {
  if (Dialog* shown = current.get()) shown->Close();
}

void DialogController::CloseDialog(DialogType type) {
  if (Dialog* shown = current.get(); shown && shown->dialogType == type) shown->Close();
}

bool DialogController::IsDialogShowing(DialogType type) const {
  Dialog* shown = current.get();
  return shown && shown->dialogType == type;
}

}  // namespace game
