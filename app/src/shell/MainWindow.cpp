// MainWindow: building the main window from its tables and its features; documents and saving.
#include "shell/MainWindow.h"

#include "build/BuildController.h"
#include "editor/EditorController.h"
#include "editor/MemoTabSheet.h"
#include "explorers/ExplorersController.h"
#include "modeleditor/ModelToolsController.h"
#include "shell/ActionGuard.h"
#include "shell/LocalPath.h"
#include "shell/SettingsController.h"
#include "shell/SettingsFile.h"
#include "shell/UserDialogs.h"
#include "util/Exception.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace ide {

namespace {

// These filter texts go to the open and save dialogs together with kDefaultExtension; opening also
// offers model packages, while saving offers OCL files instead.
constexpr const char* kOpenFilter = "GELLO files (*.gello)|*.gello;*.txt|GELLO packages (*.gello_model)|*.gello_model";
constexpr const char* kSaveAsFilter = "GELLO files (*.gello)|*.gello;*.txt|OCL files (*.ocl)|*.ocl";
constexpr const char* kDefaultExtension = "gello";
constexpr const char* kSavePromptTitle = "Save file";
constexpr const char* kSavePromptText = "file is modified.  Save it?";

// The order of kInfoTabs is the order of the information area's tabs; PlaceInfoPane counts along
// it to find each tab's index.
struct InfoTabSpec {
  InfoTab tab;
  const char* caption;
};
constexpr InfoTabSpec kInfoTabs[] = {
    {InfoTab::Messages, "Messages"},
    {InfoTab::ModelExplorer, "Model Explorer"},
    {InfoTab::DataExplorer, "Data Explorer"},
    {InfoTab::Output, "Output"},
};
// The assert only ties the table's length to the enum's count, so an InfoTab added without a
// caption row stops the build.
static_assert(std::size(kInfoTabs) == static_cast<std::size_t>(kInfoTabCount), "kInfoTabs lists every information tab");

// A theme icon is looked up by name, with the style's standard pixmap as its fallback; a negative
// standardIcon means no fallback, and an empty themeIcon uses the fallback alone.
QIcon IconFor(const ActionSpec& entry, const QStyle& style) {
  const QIcon fallback =
      entry.standardIcon >= 0 ? style.standardIcon(static_cast<QStyle::StandardPixmap>(entry.standardIcon)) : QIcon();
  return *entry.themeIcon ? QIcon::fromTheme(QString::fromLatin1(entry.themeIcon), fallback) : fallback;
}

// The platform's standard keys for the actions that have no shortcut of their own.
constexpr std::pair<ActionId, QKeySequence::StandardKey> kStandardKeys[] = {
    {ActionId::New, QKeySequence::New},   {ActionId::Open, QKeySequence::Open}, {ActionId::Save, QKeySequence::Save},
    {ActionId::Undo, QKeySequence::Undo}, {ActionId::Redo, QKeySequence::Redo}, {ActionId::Find, QKeySequence::Find},
    {ActionId::Replace, QKeySequence::Replace},
};

// The entry's own shortcut text wins; otherwise the platform key from kStandardKeys is used, and
// an action in neither gets no shortcut.
QKeySequence ShortcutOf(const ActionSpec& entry) {
  if (*entry.shortcut) return QKeySequence(QString::fromLatin1(entry.shortcut));
  for (auto [id, key] : kStandardKeys)
    if (id == entry.id) return QKeySequence(key);
  return {};
}

// The mark of a document modified since it was loaded or saved.
QIcon ModifiedIcon(const QStyle& style) {
  return QIcon::fromTheme(QStringLiteral("document-save"), style.standardIcon(QStyle::SP_DialogSaveButton));
}

// Full path of a file name, as the tabs keep it.
QString ExpandFileName(const QString& fileName) { return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()); }

// Paths compare without regard to case on every platform, so "C:/A.gello" and "c:/a.gello" count
// as one document.
bool SamePath(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// CreateCentralArea must run before CreateMenusAndToolBars, which connects to tabs_'s tab bar. The
// controllers come after the shell's handlers and the menus, so they find actions and tabs ready.
TGELLO_IDE::TGELLO_IDE(SettingsFile settingsFile, QString helpFile, std::unique_ptr<UserDialogs> dialogs,
                       QWidget* parent)
    : QMainWindow(parent), helpFile_(std::move(helpFile)), dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("GELLO_IDE"));
  setWindowTitle(QString::fromLatin1(kCaption));
  resize(1000, 720);
  CreateActions();
  CreateCentralArea();
  CreateMenusAndToolBars();
  InstallActionHandlers();
  settings_ = std::make_unique<SettingsController>(*this, std::move(settingsFile));
  editor_ = std::make_unique<EditorController>(*this);
  build_ = std::make_unique<BuildController>(*this);
  explorers_ = std::make_unique<ExplorersController>(*this);
  modelTools_ = std::make_unique<ModelToolsController>(*this);
  // Focus decides FocusedEditor and the focused model element, so each focus change recomputes
  // which actions are enabled.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActionStates(); });
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  // This pass runs once every controller has attached its handlers.
  UpdateActionStates();
}

TGELLO_IDE::~TGELLO_IDE() { disconnect(focusWatch_); }

// ---- construction ----------------------------------------------------------------------------

void TGELLO_IDE::CreateActions() {
  // Each table entry gets one QAction stored at its id's index; an id the table lacks leaves a
  // null slot, which UpdateActionStates skips.
  for (const ActionSpec& entry : ActionTable()) {
    auto* action = new QAction(IconFor(entry, *style()), QString::fromLatin1(entry.caption), this);
    action->setObjectName(QString::fromLatin1(entry.objectName));
    action->setShortcut(ShortcutOf(entry));
    const ActionId id = entry.id;
    // Clicks and shortcuts both go through RunAction, so both get the same enabled check and
    // exception handler.
    connect(action, &QAction::triggered, this, [this, id] { RunAction(id); });
    addAction(action);  // shortcuts work for actions that are in no menu too
    actions_[static_cast<std::size_t>(id)] = action;
  }
}

void TGELLO_IDE::AddBarEntries(QWidget* bar, std::span<const BarEntry> entries) {
  for (const BarEntry& entry : entries) {
    if (entry.separator) {
      auto* separator = new QAction(bar);
      separator->setSeparator(true);
      bar->addAction(separator);
    } else {
      // The same QAction is shared by every menu, toolbar and pop-up that lists it, so one
      // setEnabled updates them all.
      bar->addAction(Action(entry.action));
    }
  }
}

void TGELLO_IDE::CreateMenusAndToolBars() {
  for (const BarSpec& entry : MenuTable()) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(entry.caption));
    menu->setObjectName(QString::fromLatin1(entry.objectName));
    AddBarEntries(menu, entry.entries);
  }
  for (const BarSpec& entry : ToolBarTable()) {
    QToolBar* bar = addToolBar(QString::fromLatin1(entry.caption));
    bar->setObjectName(QString::fromLatin1(entry.objectName));
    bar->setIconSize(QSize(16, 16));
    AddBarEntries(bar, entry.entries);
  }

  // The document tabs' pop-up first activates the tab under the mouse.
  tabs_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  // tabAt is negative when the click misses every tab; the pop-up is rebuilt on each request and
  // destroyed when exec returns.
  connect(tabs_->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int index = tabs_->tabBar()->tabAt(at);
    if (index < 0) return;
    tabs_->setCurrentIndex(index);
    QMenu popup(this);
    AddBarEntries(&popup, TabPopupEntries());
    popup.exec(tabs_->tabBar()->mapToGlobal(at));
  });
}

void TGELLO_IDE::CreateCentralArea() {
  // tabs_ has no parent yet; it becomes a descendant of the window once the splitter is set as the
  // central widget.
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("pcDocuments"));
  tabs_->setDocumentMode(true);
  tabs_->setMovable(false);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { RebindEditorAids(); });

  infoTabs_ = new QTabWidget;
  infoTabs_->setObjectName(QStringLiteral("pcInformation"));
  infoTabs_->setTabPosition(QTabWidget::South);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("splitter"));
  splitter->addWidget(tabs_);
  splitter->addWidget(infoTabs_);
  // The documents get three shares of extra height and the information area one, starting at 520
  // and 170 pixels; neither pane can be collapsed away.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({520, 170});
  splitter->setChildrenCollapsible(false);
  setCentralWidget(splitter);
}

void TGELLO_IDE::InstallActionHandlers() {
  using A = ActionId;
  using Handler = void (TGELLO_IDE::*)();
  const std::pair<ActionId, Handler> handlers[] = {
      {A::New, &TGELLO_IDE::OnNew},   {A::Open, &TGELLO_IDE::OnOpen},   {A::Save, &TGELLO_IDE::OnSave},
      {A::SaveAs, &TGELLO_IDE::OnSaveAs}, {A::Close, &TGELLO_IDE::OnClose}, {A::Exit, &TGELLO_IDE::OnExit},
      {A::Help, &TGELLO_IDE::OnHelp},
  };
  // Each handler calls its member through the pointer; SetActionHandler recomputes the action
  // states on every call.
  for (auto [id, handler] : handlers) SetActionHandler(id, [this, handler] { (this->*handler)(); });
}

// ---- actions ---------------------------------------------------------------------------------

QAction* TGELLO_IDE::Action(ActionId id) const { return actions_[static_cast<std::size_t>(id)]; }

void TGELLO_IDE::SetActionHandler(ActionId id, std::function<void()> handler) {
  // A later call replaces the earlier handler, and an empty function leaves the action disabled.
  handlers_[static_cast<std::size_t>(id)] = std::move(handler);
  UpdateActionStates();
}

void TGELLO_IDE::RunAction(ActionId id) {
  // States are refreshed first, so the check sees the current focus and document rather than those
  // of the last update.
  UpdateActionStates();
  if (!Action(id)->isEnabled()) return;
  // The handler is copied, so a handler that replaces its own entry through SetActionHandler goes
  // on running from the copy.
  const std::function<void()> handler = handlers_[static_cast<std::size_t>(id)];
  Guarded(handler);
  UpdateActionStates();
}

bool TGELLO_IDE::Guarded(const std::function<void()>& step) { return RunGuarded(*dialogs_, this, step); }

bool TGELLO_IDE::IsActionAllowed(ActionId id) const {
  // Handlers are attached during construction, before explorers_ exists, so the ModelNode case
  // checks explorers_ for null.
  switch (SpecOf(id).needs) {
    case ActionNeeds::Nothing: return true;
    case ActionNeeds::Document: return ActiveDocument() != nullptr;
    case ActionNeeds::FocusedEditor: return FocusedEditor() != nullptr;
    case ActionNeeds::DelphiExport: return delphiExport_;
    case ActionNeeds::ModelNode: return explorers_ && explorers_->FocusedModelElement();
  }
  return false;
}

void TGELLO_IDE::UpdateActionStates() {
  for (const ActionSpec& entry : ActionTable()) {
    const bool hasHandler = static_cast<bool>(handlers_[static_cast<std::size_t>(entry.id)]);
    if (QAction* action = Action(entry.id)) action->setEnabled(hasHandler && IsActionAllowed(entry.id));
  }
}

QsciScintilla* TGELLO_IDE::FocusedEditor() const {
  // The walk stops at the first editor above the focus widget: it counts only when its parent is a
  // document tab inside this window, so editors in dialogs give null.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* editor = qobject_cast<QsciScintilla*>(w))
      return qobject_cast<TMemoTabSheet*>(editor->parentWidget()) && isAncestorOf(editor) ? editor : nullptr;
  }
  return nullptr;
}

void TGELLO_IDE::OnNew() { CreateTab(QString(), false); }

void TGELLO_IDE::OnOpen() {
  const QString fileName = dialogs_->OpenFileName(
      this, {QStringLiteral("Open"), QString::fromLatin1(kOpenFilter), QString::fromLatin1(kDefaultExtension), {}});
  if (!fileName.isEmpty()) OpenFile(fileName, true);
}

void TGELLO_IDE::OnSave() {
  if (TMemoTabSheet* document = ActiveDocument()) SaveDocument(document);
}

void TGELLO_IDE::OnSaveAs() {
  if (TMemoTabSheet* document = ActiveDocument()) SaveDocumentAs(document);
}

void TGELLO_IDE::OnClose() { CloseActiveDocument(); }

void TGELLO_IDE::OnExit() { close(); }

void TGELLO_IDE::OnHelp() {
  // The exception is reported by the handler around RunAction, and no help window is made.
  if (!QFileInfo(helpFile_).isFile()) throw util::Exception("Help file not found: " + LocalPath(helpFile_));
  // The IDE's own help window: it needs no browser outside the program.
  if (!helpWindow_) {
    // The browser is made once and kept through a QPointer; Qt::Window makes it a separate
    // top-level window although it is the main window's child.
    helpWindow_ = new QTextBrowser(this);
    helpWindow_->setObjectName(QStringLiteral("helpBrowser"));
    helpWindow_->setWindowFlag(Qt::Window);
    helpWindow_->setWindowTitle(QStringLiteral("Gello Help"));
    helpWindow_->setOpenExternalLinks(true);
    helpWindow_->resize(720, 640);
  }
  // reload reads the page again, so each Help shows the file's current contents.
  helpWindow_->setSource(QUrl::fromLocalFile(helpFile_));
  helpWindow_->reload();
  helpWindow_->show();
  helpWindow_->raise();
}

// ---- start-up --------------------------------------------------------------------------------

void TGELLO_IDE::ProcessCommandLine(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    // Any argument starting with '-' is taken as an option; only the exact single-dash name sets
    // delphiExport_, and the rest are ignored.
    if (argument.startsWith(QLatin1Char('-'))) {
      if (argument.mid(1) == QLatin1String(kDelphiExportOption)) delphiExport_ = true;
      continue;
    }
    QString fileName = argument;
    // "demo" that does not exist becomes "demo.gello"; when that is not a file either, the name is
    // skipped without a message.
    if (!QFileInfo::exists(fileName)) fileName += QStringLiteral(".gello");
    // Each file opens under its own guard, so one that fails to load does not stop the rest.
    if (QFileInfo(fileName).isFile()) Guarded([&] { OpenFile(fileName, true); });
  }
  UpdateActionStates();
  // The new document comes only for an empty list: options alone or skipped names leave no tab.
  if (arguments.isEmpty()) RunAction(ActionId::New);
}

// ---- documents -------------------------------------------------------------------------------

TMemoTabSheet* TGELLO_IDE::ActiveDocument() const { return qobject_cast<TMemoTabSheet*>(tabs_->currentWidget()); }

QList<TMemoTabSheet*> TGELLO_IDE::Documents() const {
  QList<TMemoTabSheet*> documents;
  for (int i = 0; i < tabs_->count(); ++i) documents << qobject_cast<TMemoTabSheet*>(tabs_->widget(i));
  return documents;
}

void TGELLO_IDE::ActivateDocument(TMemoTabSheet* document) {
  tabs_->setCurrentWidget(document);
  // Rebinding is explicit, because activating the tab that is already current emits no
  // currentChanged.
  RebindEditorAids();
}

TMemoTabSheet* TGELLO_IDE::OpenFile(const QString& fileName, bool compile) {
  const QString path = ExpandFileName(fileName);
  for (TMemoTabSheet* document : Documents()) {
    if (SamePath(document->FileName(), path)) {
      ActivateDocument(document);
      return document;
    }
  }
  TMemoTabSheet* active = ActiveDocument();
  // The untouched new tab is removed only after CreateTab succeeds, so a file that cannot be read
  // keeps it; opening a file right after start-up replaces the start-up tab.
  TMemoTabSheet* untouchedNew = active && active->FileName().isEmpty() && !active->IsModified() ? active : nullptr;
  TMemoTabSheet* document = CreateTab(path, compile);
  if (untouchedNew) RemoveDocument(untouchedNew);
  return document;
}

TMemoTabSheet* TGELLO_IDE::CreateTab(const QString& fileName, bool compile) {
  // The file is read first, so a file that cannot be read leaves no empty tab behind.
  const std::string text = fileName.isEmpty() ? std::string() : ReadDocumentFile(fileName);
  auto* document = new TMemoTabSheet(fileName, tabs_);
  if (!fileName.isEmpty()) document->LoadText(text);
  // Tab indexes shift as tabs are closed, so each update looks up the document's current index.
  connect(document, &TMemoTabSheet::CaptionChanged, this,
          [this, document] { tabs_->setTabText(tabs_->indexOf(document), document->Caption()); });
  connect(document->Editor(), &QsciScintilla::modificationChanged, this, [this, document](bool modified) {
    tabs_->setTabIcon(tabs_->indexOf(document), modified ? ModifiedIcon(*style()) : QIcon());
  });
  {
    const QSignalBlocker quiet(tabs_);  // the aids are bound once the tab is complete
    tabs_->setCurrentIndex(tabs_->addTab(document, document->Caption()));
  }
  // With currentChanged blocked during addTab, listeners get DocumentCreated before the
  // ActiveDocumentChanged from RebindEditorAids below.
  emit DocumentCreated(document);
  // A new blank document hides the Messages and Output tabs; with `compile`, Compile goes through
  // RunAction and so is skipped while disabled.
  if (fileName.isEmpty()) {
    SetInfoTabVisible(InfoTab::Messages, false);
    SetInfoTabVisible(InfoTab::Output, false);
  } else if (compile) {
    RunAction(ActionId::Compile);
  }
  // Focus is set before the rebind, so actions that need a focused editor come out enabled.
  document->Editor()->setFocus();
  RebindEditorAids();
  return document;
}

bool TGELLO_IDE::SavePrompt(TMemoTabSheet* document) {
  if (!document->IsModified()) return true;
  // The document is activated so the user sees which one the prompt is about.
  ActivateDocument(document);
  switch (dialogs_->Ask(this, QString::fromLatin1(kSavePromptTitle), QString::fromLatin1(kSavePromptText),
                        {Answer::Yes, Answer::No, Answer::Cancel})) {
    case Answer::Yes: return SaveDocument(document);  // a cancelled Save as keeps the tab
    case Answer::No: return true;
    default: return false;
  }
}

bool TGELLO_IDE::CloseActiveDocument() {
  TMemoTabSheet* document = ActiveDocument();
  if (!document) return true;
  if (!SavePrompt(document)) return false;
  RemoveDocument(document);
  return true;
}

void TGELLO_IDE::RemoveDocument(TMemoTabSheet* document) {
  const int index = tabs_->indexOf(document);
  // With signals blocked, closing the active tab selects the tab now at its index, or the last
  // one: closing tab 2 of 3 selects tab 1.
  const bool wasActive = tabs_->currentIndex() == index;
  {
    const QSignalBlocker quiet(tabs_);
    tabs_->removeTab(index);
    if (wasActive && tabs_->count() > 0) tabs_->setCurrentIndex(std::min(index, tabs_->count() - 1));
  }
  // removeTab does not delete the widget, so the document is deleted here, after the tab is gone.
  delete document;
  RebindEditorAids();
}

bool TGELLO_IDE::CloseQuery() {
  // Prompting stops at the first cancel; documents already saved stay saved.
  for (TMemoTabSheet* document : Documents())
    if (!SavePrompt(document)) return false;
  return true;
}

bool TGELLO_IDE::SaveDocument(TMemoTabSheet* document) {
  if (document->FileName().isEmpty()) return SaveDocumentAs(document);
  document->Save();
  return true;
}

bool TGELLO_IDE::SaveDocumentAs(TMemoTabSheet* document) {
  const QString fileName = dialogs_->SaveFileName(this, {QStringLiteral("Save as"), QString::fromLatin1(kSaveAsFilter),
                                                         QString::fromLatin1(kDefaultExtension), document->FileName()});
  if (fileName.isEmpty()) return false;
  // The path is stored expanded, so a later OpenFile of the same file finds this tab.
  document->SetFileName(ExpandFileName(fileName));
  document->Save();
  return true;
}

void TGELLO_IDE::RebindEditorAids() {
  // The features follow the active document through this signal.
  UpdateActionStates();
  emit ActiveDocumentChanged(ActiveDocument());
}

void TGELLO_IDE::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  // mayClose is set only when CloseQuery returns, so an exception while saving keeps the window
  // open.
  Guarded([&] { mayClose = CloseQuery(); });
  if (mayClose)
    event->accept();
  else
    event->ignore();
}

// ---- information area ------------------------------------------------------------------------

QWidget* TGELLO_IDE::InfoPane(InfoTab tab) const { return infoPanes_[static_cast<std::size_t>(tab)]; }

void TGELLO_IDE::PlaceInfoPane(InfoTab tab, QWidget* pane) {
  // Each tab takes one non-null pane, once.
  util::Assert(pane != nullptr && InfoPane(tab) == nullptr);
  // The tab goes after every placed tab that comes before it in the information area's order.
  int index = 0;
  for (const InfoTabSpec& entry : kInfoTabs) {
    if (entry.tab == tab) {
      infoTabs_->insertTab(index, pane, QString::fromLatin1(entry.caption));
      break;
    }
    if (InfoPane(entry.tab)) ++index;
  }
  infoPanes_[static_cast<std::size_t>(tab)] = pane;
}

void TGELLO_IDE::SetInfoTabVisible(InfoTab tab, bool visible) {
  infoTabs_->setTabVisible(infoTabs_->indexOf(InfoPane(tab)), visible);
}

bool TGELLO_IDE::IsInfoTabVisible(InfoTab tab) const {
  return infoTabs_->isTabVisible(infoTabs_->indexOf(InfoPane(tab)));
}

void TGELLO_IDE::ActivateInfoTab(InfoTab tab) {
  // The tab is made visible first, so a hidden tab can become the current one.
  SetInfoTabVisible(tab, true);
  infoTabs_->setCurrentWidget(InfoPane(tab));
}

// showMessage without a timeout keeps the text until the next message replaces it.
void TGELLO_IDE::SetStatusText(const QString& text) { statusBar()->showMessage(text); }

QString TGELLO_IDE::StatusText() const { return statusBar()->currentMessage(); }

}  // namespace ide
