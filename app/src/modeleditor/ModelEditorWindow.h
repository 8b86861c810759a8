// ModelEditorWindow: the model editor, TfrmGelloModel ("Edit or Create GELLO Model"): the four model tables in editable grids with Load, Save and New.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/modeledit/ModelTables.h"
#include "gello/session/Session.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;

namespace ide {

class ModelTableModel;
class UserDialogs;

// Left, the Imports grid above the Classes grid; right, the "Library Name:" edit, the current
// class's "Ancestor" and "Element Type" edits, the "Attributes and Methods" grid of that class
// and the "Params" grid of the current method. Every grid is editable; its pop-up adds and
// deletes rows. Every rule (field lengths, the detail links, what Load reads and Save writes)
// is the modeledit library's; this window binds the grids to its tables.
//
// Ownership: a Qt child of the main window, made once and reused; it owns its tables, the
// grids and their models (Qt children). The dialogs outlive it.
class TfrmGelloModel : public QDialog {
  Q_OBJECT

public:
  static constexpr const char* kCaption = "Edit or Create GELLO Model";

  TfrmGelloModel(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~TfrmGelloModel() override;

  // The search path model sources are compiled with (none: the session's default).
  void SetSearchPath(std::optional<std::string> searchPath);
  // Fills the tables from a package (the main window's Model Editor).
  void Load(gello::IRTTIPackage& package);
  // Fills the tables from a model file by its kind; raises util::Exception and keeps the tables
  // as they were when the file does not load.
  void LoadFile(const QString& file);
  // Saves the tables to `file` by its extension; raises util::Exception and writes nothing when
  // the rows cannot make a package or the file cannot be written.
  void SaveFile(const QString& file);
  void New();
  // Opened from the main window, the editor works on the package it was given: Load and New are
  // hidden, Save stays.
  void SetOpenedFromMainWindow(bool fromMainWindow);

  const gello::modeledit::TModelTables& Tables() const { return tables_; }
  QTableView* Grid(gello::modeledit::TTableId table) const;
  ModelTableModel* GridModel(gello::modeledit::TTableId table) const;
  QAction* LoadAction() const { return actLoad_; }
  QAction* SaveAction() const { return actSave_; }
  QAction* NewAction() const { return acNew_; }

private:
  void CreateGrids();
  QWidget* CreateLayout();
  void OnLoad();
  void OnSave();
  bool Guarded(const std::function<void()>& step);
  // The tables changed as a whole: every grid and edit shows them again.
  void ShowTables();
  // A grid was edited: the others show the tables again, keeping the current rows.
  void RefreshOthers(ModelTableModel* edited);
  void OnClassChanged();
  void OnMemberChanged();
  int CurrentTableRow(gello::modeledit::TTableId table) const;
  void SetClassCell(int field, QLineEdit* edit);

  UserDialogs& dialogs_;
  gello::modeledit::TModelTables tables_;
  gello::TGelloSession session_;  // compiles the model sources Load reads

  std::array<QTableView*, gello::modeledit::kTableCount> grids_{};        // Qt children
  std::array<ModelTableModel*, gello::modeledit::kTableCount> models_{};  // Qt children
  QToolBar* toolBar_ = nullptr;
  QAction* actLoad_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* acNew_ = nullptr;
  QLineEdit* edLibraryName_ = nullptr;
  QLineEdit* edAncestor_ = nullptr;
  QLineEdit* edElementType_ = nullptr;
  QLabel* lbStatus_ = nullptr;
};

}  // namespace ide
