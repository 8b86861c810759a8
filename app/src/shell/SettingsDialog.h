// SettingsDialog: the "Compiler Settings" dialog, TCompilerSettingsDialog, editing the model search
// path and the date today() answers in runs.
#pragma once

#include "shell/SettingsFile.h"

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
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

  // Shows the dialog modally on `settings`; on OK answers them with the edited search path and
  // date. OK is enabled only while the date is empty (the local date) or a date YYYYMMDD.
  std::optional<Settings> Edit(const Settings& settings);

  // Fills the list from the search path text (delimiter ';', quote '"').
  void Load(const std::string& searchPath);
  // The list as search path text.
  std::string SearchPathText() const;

private:
  int SelectedIndex() const;
  void UpdateButtons();
  bool TodayIsValid() const;
  void MoveSelected(int step);
  void AddPath();
  void RemovePath();

  UserDialogs& dialogs_;
  QListWidget* lbPathList_;  // owned by the dialog (Qt parent), as are the buttons
  QPushButton* btnMoveUp_;
  QPushButton* btnMoveDown_;
  QPushButton* btnAddPath_;
  QPushButton* btnRemovePath_;
  QLineEdit* edToday_;
  QPushButton* btnCancel_;
  QPushButton* btnOK_;
};

}  // namespace ide
