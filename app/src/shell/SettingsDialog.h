// SettingsDialog: the "Compiler Settings" dialog, TCompilerSettingsDialog, editing the model search path.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QListWidget;
class QPushButton;

namespace ide {

class UserDialogs;

// Created once by the main window (its Qt parent) and reused. The folder picker is asked
// through UserDialogs, which the main window owns and which outlives the dialog.
class TCompilerSettingsDialog : public QDialog {
  Q_OBJECT

public:
  TCompilerSettingsDialog(UserDialogs& dialogs, QWidget* parent);

  // Shows the dialog modally on `searchPath`; on OK answers the edited search path text.
  std::optional<std::string> Edit(const std::string& searchPath);

  // Fills the list from the search path text (delimiter ';', quote '"').
  void Load(const std::string& searchPath);
  // The list as search path text.
  std::string SearchPathText() const;

private:
  int SelectedIndex() const;
  void UpdateButtons();
  void MoveSelected(int step);
  void AddPath();
  void RemovePath();

  UserDialogs& dialogs_;
  QListWidget* lbPathList_;  // owned by the dialog (Qt parent), as are the buttons
  QPushButton* btnMoveUp_;
  QPushButton* btnMoveDown_;
  QPushButton* btnAddPath_;
  QPushButton* btnRemovePath_;
  QPushButton* btnCancel_;
  QPushButton* btnOK_;
};

}  // namespace ide
