// ActionGuard: catching what an action throws and showing its message.
#include "shell/ActionGuard.h"

#include "shell/UserDialogs.h"

#include <QString>

#include <exception>

namespace ide {

bool RunGuarded(UserDialogs& dialogs, QWidget* parent, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    dialogs.ShowError(parent, QString::fromLatin1(e.what()));
  } catch (...) {
    dialogs.ShowError(parent, QStringLiteral("Unknown exception"));
  }
  return false;
}

}  // namespace ide
