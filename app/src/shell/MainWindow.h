// MainWindow: the IDE's main window, TGELLO_IDE: the shell that the features plug into.
#pragma once

#include "shell/Actions.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <span>

class QAction;
class QTabWidget;
class QTextBrowser;
class QsciScintilla;

namespace ide {

class BuildController;
class EditorController;
class ExplorersController;
class ModelToolsController;
class SettingsController;
class SettingsFile;
class TMemoTabSheet;
class UserDialogs;

// The tabs of the lower information area, in their order.
enum class InfoTab { Messages = 0, ModelExplorer, DataExplorer, Output };
constexpr int kInfoTabCount = static_cast<int>(InfoTab::Output) + 1;

// The window keeps the shell: the document tabs, the actions with the menus and toolbars built
// from their tables, the information area (its tab order and visibility), the status line and
// the exception handler around every action. Each feature has a controller that makes its own
// panes and dialogs and attaches its own action handlers:
//   EditorController     the edit actions, Find and Replace with their dialogs;
//   BuildController      the Build actions, the Messages list, the Output tab and its sink;
//   ExplorersController  the Model and Data Explorer panes;
//   SettingsController   the settings file, the Compiler Settings dialog and its action;
//   ModelToolsController the model editor and the Tools actions that import and export models.
//
// Ownership: the window is the Qt parent of its actions, menus, toolbars and document tabs, of
// every pane placed in the information area and of the features' dialogs. It owns the user
// dialogs and the controllers through unique_ptr; the controllers are destroyed first (before
// any widget) and observe their panes and dialogs through QPointer.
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
  // The editor of a document tab when it has the keyboard focus, else null.
  QsciScintilla* FocusedEditor() const;
  // Asks to save the active document if modified; answers false when the user cancels.
  bool CloseActiveDocument();
  // Answers false when the user cancels the Save as dialog.
  bool SaveDocument(TMemoTabSheet* document);
  bool SaveDocumentAs(TMemoTabSheet* document);
  // The save prompt for every tab in order; false at the first Cancel.
  bool CloseQuery();

  // Actions. An action runs its handler inside the exception handler; an action without a
  // handler is disabled. Each feature attaches its handlers with SetActionHandler.
  QAction* Action(ActionId id) const;
  void SetActionHandler(ActionId id, std::function<void()> handler);
  // Runs the action as a click would (nothing when it is disabled).
  void RunAction(ActionId id);
  void UpdateActionStates();
  // Adds the entries' actions (and separators) to a menu, toolbar or a pane's pop-up.
  void AddBarEntries(QWidget* bar, std::span<const BarEntry> entries);
  bool DelphiExportEnabled() const { return delphiExport_; }

  // The information area. A feature places each of its panes once; the tabs keep the InfoTab
  // order whatever order the panes arrive in, and the area becomes the panes' Qt parent.
  void PlaceInfoPane(InfoTab tab, QWidget* pane);
  void SetInfoTabVisible(InfoTab tab, bool visible);
  bool IsInfoTabVisible(InfoTab tab) const;
  void ActivateInfoTab(InfoTab tab);

  void SetStatusText(const QString& text);
  QString StatusText() const;
  UserDialogs& Dialogs() const { return *dialogs_; }
  // Runs `step` inside the exception handler; answers whether it ran to its end.
  bool Guarded(const std::function<void()>& step);

  // The features.
  EditorController& EditorControl() const { return *editor_; }
  BuildController& BuildControl() const { return *build_; }
  ExplorersController& ExplorersControl() const { return *explorers_; }
  SettingsController& SettingsControl() const { return *settings_; }
  ModelToolsController& ModelToolsControl() const { return *modelTools_; }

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
  bool SavePrompt(TMemoTabSheet* document);
  void RemoveDocument(TMemoTabSheet* document);
  void RebindEditorAids();
  QWidget* InfoPane(InfoTab tab) const;

  // Action handlers of the shell.
  void OnNew();
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnClose();
  void OnExit();
  void OnHelp();

  QString helpFile_;
  std::unique_ptr<UserDialogs> dialogs_;
  bool delphiExport_ = false;

  std::array<QAction*, kActionCount> actions_{};  // owned by the window (Qt parent)
  std::array<std::function<void()>, kActionCount> handlers_;
  QTabWidget* tabs_ = nullptr;  // the document tabs; Qt children of the window from here on
  QTabWidget* infoTabs_ = nullptr;
  std::array<QPointer<QWidget>, kInfoTabCount> infoPanes_;  // owned by infoTabs_ once placed
  QPointer<QTextBrowser> helpWindow_;  // the quick reference; a Qt child of the window, made on first use
  QMetaObject::Connection focusWatch_;  // cut in the destructor: children lose focus while dying

  // Declared last, so they go before the handlers they attached and before any widget.
  std::unique_ptr<SettingsController> settings_;
  std::unique_ptr<EditorController> editor_;
  std::unique_ptr<BuildController> build_;
  std::unique_ptr<ExplorersController> explorers_;
  std::unique_ptr<ModelToolsController> modelTools_;
};

}  // namespace ide
