// MainWindow: the IDE's main window, TGELLO_IDE: document tabs, actions, information area.
#pragma once

#include "Actions.h"
#include "SettingsFile.h"

#include <QList>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTreeView;
class QsciScintilla;

namespace ide {

class FindDialog;
class OutputSink;
class ReplaceDialog;
class TCompilerSettingsDialog;
class TMemoTabSheet;
class UserDialogs;
struct ReplaceRequest;
struct SearchRequest;

// The tabs of the lower information area, in their order.
enum class InfoTab { Messages = 0, ModelExplorer, DataExplorer, Output };

// Ownership: Qt children (tabs, editors, actions, dialogs, the information widgets) belong to
// the window; the window owns the user dialogs and the output sink through unique_ptr.
class TGELLO_IDE : public QMainWindow {
  Q_OBJECT

public:
  static constexpr const char* kCaption = "Tarrago GELLO IDE";
  static constexpr const char* kDelphiExportOption = "enable_delphi_export";

  // Reads the settings from `settingsFile`; `helpFile` is the GELLO quick reference page.
  TGELLO_IDE(SettingsFile settingsFile, QString helpFile, std::unique_ptr<UserDialogs> dialogs,
             QWidget* parent = nullptr);
  ~TGELLO_IDE() override;

  // Start-up: options ("-enable_delphi_export") and file names (".gello" appended when the name
  // as given does not exist; missing files are skipped); a new document when there are no
  // arguments at all. `arguments` excludes the program name.
  void ProcessCommandLine(const QStringList& arguments);

  // Documents. OpenFile activates the tab that already holds the file (path compared without
  // regard to case), else replaces an untouched active "New file" tab, else adds a tab.
  TMemoTabSheet* OpenFile(const QString& fileName, bool compile);
  // A new last, active tab for the file (empty name: a new document); with `compile` set the
  // Compile action runs once the file is loaded.
  TMemoTabSheet* CreateTab(const QString& fileName, bool compile);
  TMemoTabSheet* ActiveDocument() const;
  QList<TMemoTabSheet*> Documents() const;
  void ActivateDocument(TMemoTabSheet* document);
  // Asks to save the active document if modified; answers false when the user cancels.
  bool CloseActiveDocument();
  // Answers false when the user cancels the Save as dialog.
  bool SaveDocument(TMemoTabSheet* document);
  bool SaveDocumentAs(TMemoTabSheet* document);
  // The save prompt for every tab in order; false at the first Cancel.
  bool CloseQuery();

  // Actions. An action runs its handler inside the exception handler; an action without a
  // handler is disabled. Later features attach theirs with SetActionHandler.
  QAction* Action(ActionId id) const;
  void SetActionHandler(ActionId id, std::function<void()> handler);
  // Runs the action as a click would (nothing when it is disabled).
  void RunAction(ActionId id);
  void UpdateActionStates();

  // Settings.
  const std::string& SearchPath() const { return searchPath_; }
  const std::string& DefaultModel() const { return defaultModel_; }
  void SetSearchPath(std::string searchPath) { searchPath_ = std::move(searchPath); }
  void SetDefaultModel(std::string defaultModel) { defaultModel_ = std::move(defaultModel); }
  void WriteSettings() const;
  bool DelphiExportEnabled() const { return delphiExport_; }

  // The information area, the status line and the output sink.
  QWidget* InfoWidget(InfoTab tab) const;
  void SetInfoTabVisible(InfoTab tab, bool visible);
  bool IsInfoTabVisible(InfoTab tab) const;
  void ActivateInfoTab(InfoTab tab);
  QListWidget* MessagesList() const { return lbMessages_; }
  QTreeView* ModelExplorer() const { return tvModel_; }
  QTreeView* DataExplorer() const { return tvData_; }
  QPlainTextEdit* OutputMemo() const { return memoOutput_; }
  OutputSink& Output() const { return *output_; }
  void SetStatusText(const QString& text);
  QString StatusText() const;
  UserDialogs& Dialogs() const { return *dialogs_; }

  FindDialog* FindTextDialog() const { return findDialog_; }
  ReplaceDialog* ReplaceTextDialog() const { return replaceDialog_; }
  TCompilerSettingsDialog* SettingsDialog() const { return settingsDialog_; }

  // Runs `step` inside the exception handler; answers whether it ran to its end.
  bool Guarded(const std::function<void()>& step);

signals:
  // The active document changed (or was closed): editor aids follow it, explorers refresh.
  void ActiveDocumentChanged(ide::TMemoTabSheet* document);
  // A tab was created, before its file is compiled.
  void DocumentCreated(ide::TMemoTabSheet* document);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void CreateActions();
  void CreateMenusAndToolBars();
  void CreateCentralArea();
  void InstallActionHandlers();
  bool IsActionAllowed(ActionId id) const;
  QsciScintilla* FocusedEditor() const;
  bool SavePrompt(TMemoTabSheet* document);
  void RemoveDocument(TMemoTabSheet* document);
  void RebindEditorAids();
  QString SearchStartText() const;

  // Action handlers.
  void OnNew();
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnClose();
  void OnExit();
  void OnFind();
  void OnReplace();
  void OnSettings();
  void OnHelp();
  void FindInActiveDocument(const SearchRequest& request);
  void ReplaceInActiveDocument(const ReplaceRequest& request);

  SettingsFile settingsFile_;
  QString helpFile_;
  std::unique_ptr<UserDialogs> dialogs_;
  std::string searchPath_;
  std::string defaultModel_;
  bool delphiExport_ = false;

  std::array<QAction*, kActionCount> actions_{};  // owned by the window (Qt parent)
  std::array<std::function<void()>, kActionCount> handlers_;
  QTabWidget* tabs_ = nullptr;  // the document tabs; Qt children of the window from here on
  QTabWidget* infoTabs_ = nullptr;
  QListWidget* lbMessages_ = nullptr;
  QTreeView* tvModel_ = nullptr;
  QTreeView* tvData_ = nullptr;
  QPlainTextEdit* memoOutput_ = nullptr;
  FindDialog* findDialog_ = nullptr;
  ReplaceDialog* replaceDialog_ = nullptr;
  TCompilerSettingsDialog* settingsDialog_ = nullptr;
  std::unique_ptr<OutputSink> output_;
  QMetaObject::Connection focusWatch_;  // cut in the destructor: children lose focus while dying
};

}  // namespace ide
