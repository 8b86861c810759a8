// SettingsController: reading the settings at start and the Compiler Settings action.
#include "shell/SettingsController.h"

#include "shell/MainWindow.h"
#include "shell/SettingsDialog.h"

namespace ide {

// settings_ is read from file_ in the initializer list, which relies on file_ being declared
// before settings_ in the class; swapping those two members would read through a file object not
// yet constructed.
SettingsController::SettingsController(TGELLO_IDE& window, SettingsFile file)
    : file_(std::move(file)),
      settings_(file_.Read()),
      dialog_(new TCompilerSettingsDialog(window.Dialogs(), &window)) {
  window.SetActionHandler(ActionId::Settings, [this] { OnSettings(); });
}

TCompilerSettingsDialog* SettingsController::Dialog() const { return dialog_; }

void SettingsController::Write() const { file_.Write(settings_); }

void SettingsController::OnSettings() {
  // A cancelled dialog leaves settings_ and the file unchanged; Write can still throw
  // util::Exception after settings_ already holds the edits.
  if (auto edited = dialog_->Edit(settings_)) {
    settings_ = std::move(*edited);
    Write();
  }
}

}  // namespace ide
