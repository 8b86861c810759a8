// ActionGuard: the IDE's one exception handler, around every action and every UI callback.
#pragma once

#include <functional>

class QWidget;

namespace ide {

class UserDialogs;

// Runs `action`. An exception it raises is shown to the user (its message, through
// dialogs.ShowError) and goes no further, so the window stays usable. Answers whether the
// action ran to its end.
bool RunGuarded(UserDialogs& dialogs, QWidget* parent, const std::function<void()>& action);

}  // namespace ide
