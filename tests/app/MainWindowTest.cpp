// MainWindowTest: the window and its features: tabs, save prompts, command line, actions, information area, dialogs.
#include "ScriptedDialogs.h"
#include "build/BuildController.h"
#include "build/OutputSink.h"
#include "editor/EditorController.h"
#include "editor/FindDialogs.h"
#include "editor/MemoTabSheet.h"
#include "explorers/ExplorersController.h"
#include "shell/Actions.h"
#include "shell/MainWindow.h"
#include "shell/SettingsController.h"
#include "shell/SettingsDialog.h"
#include "shell/SettingsFile.h"
#include "util/Files.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

using ide::ActionId;
using ide::Answer;
using ide::InfoTab;
using ide::TGELLO_IDE;

// QtTest calls init before and cleanup after every test slot, so each test gets a fresh temporary
// folder, files and window.
class MainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void reopeningActivatesTheOpenTab();
  void modifiedDocumentIsMarkedOnItsTab();
  void untouchedNewTabIsReplaced_data();
  void untouchedNewTabIsReplaced();
  void closingActivatesTheNeighbour_data();
  void closingActivatesTheNeighbour();
  void closeAsksToSaveAModifiedTab_data();
  void closeAsksToSaveAModifiedTab();
  void exitAsksForEveryModifiedTab_data();
  void exitAsksForEveryModifiedTab();
  void savingANewDocumentAsksForAName();
  void failedSaveIsReportedAndKeepsTheWindowUsable();
  void commandLine_data();
  void commandLine();
  void actionEnabling();
  void actionStatesWithADocument_data();
  void actionStatesWithADocument();
  void informationTabs_data();
  void informationTabs();
  void featurePanesAreWired();
  void editActionsFollowTheEditorFocus();
  void findAndReplaceThroughTheDialogs();
  void settingsDialogOkWritesTheIni();
  void helpOpensTheQuickReference();

private:
  QString Path(const QString& name) const { return dir_->filePath(name); }
  // A file that cannot be read yields "<missing>", so a comparison fails visibly instead of
  // matching empty text.
  QString Content(const QString& name) const {
    return QString::fromStdString(util::ReadWholeFile(Path(name).toStdString()).value_or("<missing>"));
  }
  void Write(const QString& name, const QString& text) const {
    // QVERIFY in a helper only returns from the helper, so a failed write is recorded but the
    // calling test goes on.
    QVERIFY(util::WriteFileAtomically(Path(name).toStdString(), text.toStdString()));
  }
  QStringList Captions() const {
    QStringList captions;
    for (ide::TMemoTabSheet* document : window_->Documents()) captions << document->Caption();
    return captions;
  }
  QString ActiveCaption() const {
    return window_->ActiveDocument() ? window_->ActiveDocument()->Caption() : QString("<none>");
  }
  // Appends at the end without key presses; the tests use this to make a document modified.
  static void Type(ide::TMemoTabSheet* document, const QString& text) { document->Editor()->append(text); }

  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedDialogs* dialogs_ = nullptr;  // owned by the window
  std::unique_ptr<TGELLO_IDE> window_;
};

void MainWindowTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Each file holds a comment with its own name and one let line, e.g. "-- a.gello\nlet x :
  // Integer = 1\n".
  for (const char* name : {"a.gello", "b.gello", "c.gello"})
    Write(name, QString("-- %1\nlet x : Integer = 1\n").arg(name));
  // A placeholder help page; helpOpensTheQuickReference rewrites it before use.
  Write("help.html", "<html></html>");
  auto dialogs = std::make_unique<ScriptedDialogs>();
  // The raw pointer is taken before ownership moves into the window, so tests can queue answers
  // and read back what was asked.
  dialogs_ = dialogs.get();
  // The ini file is not created here; settingsDialogOkWritesTheIni checks that it appears only
  // after OK. The second argument shows up as the initial search path.
  window_ = std::make_unique<TGELLO_IDE>(ide::SettingsFile(Path("tarrago.ini").toStdString(), "/prog/"),
                                         Path("help.html"), std::move(dialogs));
}

void MainWindowTest::cleanup() {
  // The window is destroyed first, while the temporary folder it refers to still exists.
  window_.reset();
  dir_.reset();
}

void MainWindowTest::reopeningActivatesTheOpenTab() {
  ide::TMemoTabSheet* a = window_->OpenFile(Path("a.gello"), false);
  window_->OpenFile(Path("b.gello"), false);
  QCOMPARE(ActiveCaption(), QString("b.gello"));
  // Opening the same path in other letter case returns the open tab and activates it instead of
  // adding one; the tab keeps its first spelling of the path.
  ide::TMemoTabSheet* again = window_->OpenFile(Path("A.GELLO"), false);
  QCOMPARE(again, a);
  QCOMPARE(ActiveCaption(), QString("a.gello"));
  QCOMPARE(Captions(), QStringList({"a.gello", "b.gello"}));
  QCOMPARE(a->FileName(), Path("a.gello"));
}

void MainWindowTest::modifiedDocumentIsMarkedOnItsTab() {
  ide::TMemoTabSheet* a = window_->OpenFile(Path("a.gello"), false);
  // pcDocuments is the document tab bar; a null icon means no modified mark.
  auto* tabs = window_->findChild<QTabWidget*>("pcDocuments");
  QVERIFY(tabs->tabIcon(0).isNull());
  Type(a, "x");
  QVERIFY(!tabs->tabIcon(0).isNull());
  QCOMPARE(tabs->tabText(0), QString("a.gello"));  // the caption stays the file name
  // Saving clears the mark again.
  window_->RunAction(ActionId::Save);
  QVERIFY(tabs->tabIcon(0).isNull());
}

void MainWindowTest::untouchedNewTabIsReplaced_data() {
  QTest::addColumn<bool>("modifyNewTab");
  QTest::addColumn<QStringList>("captions");
  QTest::newRow("untouched") << false << QStringList{"a.gello"};
  // A new tab that was typed in is kept, and the opened file goes after it.
  QTest::newRow("modified") << true << QStringList{"New file", "a.gello"};
}

void MainWindowTest::untouchedNewTabIsReplaced() {
  QFETCH(bool, modifyNewTab);
  QFETCH(QStringList, captions);
  // An empty command line opens one "New file" tab and leaves the Messages and Output tabs hidden.
  window_->ProcessCommandLine({});
  QCOMPARE(Captions(), QStringList{"New file"});
  QVERIFY(!window_->IsInfoTabVisible(ide::InfoTab::Messages));
  QVERIFY(!window_->IsInfoTabVisible(ide::InfoTab::Output));
  if (modifyNewTab) Type(window_->ActiveDocument(), "x");
  window_->OpenFile(Path("a.gello"), false);
  QCOMPARE(Captions(), captions);
  QCOMPARE(ActiveCaption(), QString("a.gello"));
  // The tab shows the file's text and starts unmodified.
  QCOMPARE(window_->ActiveDocument()->Editor()->text(), QString("-- a.gello\nlet x : Integer = 1\n"));
  QVERIFY(!window_->ActiveDocument()->IsModified());
}

void MainWindowTest::closingActivatesTheNeighbour_data() {
  QTest::addColumn<int>("closed");
  QTest::addColumn<QString>("active");
  // Closing the first or middle tab activates the one to its right; closing the last activates the
  // one to its left.
  QTest::newRow("first") << 0 << "b.gello";
  QTest::newRow("middle") << 1 << "c.gello";
  QTest::newRow("last") << 2 << "b.gello";
}

void MainWindowTest::closingActivatesTheNeighbour() {
  QFETCH(int, closed);
  QFETCH(QString, active);
  for (const char* name : {"a.gello", "b.gello", "c.gello"}) window_->OpenFile(Path(name), false);
  window_->ActivateDocument(window_->Documents().at(closed));
  window_->RunAction(ActionId::Close);
  QCOMPARE(window_->Documents().size(), 2);
  QCOMPARE(ActiveCaption(), active);
}

void MainWindowTest::closeAsksToSaveAModifiedTab_data() {
  QTest::addColumn<Answer>("answer");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<bool>("saved");
  // Yes saves and then closes, No closes without saving, Cancel keeps the tab open and unsaved.
  QTest::newRow("yes") << Answer::Yes << true << true;
  QTest::newRow("no") << Answer::No << true << false;
  QTest::newRow("cancel") << Answer::Cancel << false << false;
}

void MainWindowTest::closeAsksToSaveAModifiedTab() {
  QFETCH(Answer, answer);
  QFETCH(bool, closed);
  QFETCH(bool, saved);
  window_->OpenFile(Path("a.gello"), false);
  window_->OpenFile(Path("b.gello"), false);
  // b is active and unmodified, so it closes without a question, and a becomes the active tab that
  // is typed into.
  window_->RunAction(ActionId::Close);  // unmodified: no question
  QVERIFY(dialogs_->questions.isEmpty());
  Type(window_->ActiveDocument(), "-- more\n");
  dialogs_->answers << answer;
  window_->RunAction(ActionId::Close);
  QCOMPARE(dialogs_->questions, QStringList{"Save file: file is modified.  Save it?"});
  QCOMPARE(window_->Documents().isEmpty(), closed);
  QCOMPARE(Content("a.gello").endsWith("-- more\n"), saved);
  // Save stays enabled only while a document remains open.
  QCOMPARE(window_->Action(ActionId::Save)->isEnabled(), !closed);
}

void MainWindowTest::exitAsksForEveryModifiedTab_data() {
  QTest::addColumn<QString>("answers");
  QTest::addColumn<int>("questions");
  QTest::addColumn<bool>("closes");
  // Questions follow tab order over the modified tabs a and c; a Cancel at any point stops the
  // exit.
  QTest::newRow("cancel on the first") << "C" << 1 << false;
  QTest::newRow("no, then cancel") << "NC" << 2 << false;
  QTest::newRow("no to both") << "NN" << 2 << true;
}

void MainWindowTest::exitAsksForEveryModifiedTab() {
  QFETCH(QString, answers);
  QFETCH(int, questions);
  QFETCH(bool, closes);
  // Typing into all three marks them modified before b is reset.
  for (const char* name : {"a.gello", "b.gello", "c.gello"}) Type(window_->OpenFile(Path(name), false), "x");
  window_->ActivateDocument(window_->Documents().at(1));
  window_->Documents().at(1)->Editor()->setModified(false);  // only a and c are modified
  // Any letter other than N is queued as Cancel.
  for (QChar c : answers) dialogs_->answers << (c == 'N' ? Answer::No : Answer::Cancel);
  // The window is shown first, so isVisible tells whether Exit closed it.
  window_->show();
  window_->RunAction(ActionId::Exit);
  QCOMPARE(dialogs_->questions.size(), questions);
  QCOMPARE(window_->isVisible(), !closes);
  // In no row does Exit close the tabs; only the window's visibility changes.
  QCOMPARE(window_->Documents().size(), 3);
  // The tab asked about is made active first.
  QCOMPARE(ActiveCaption(), questions == 1 ? QString("a.gello") : QString("c.gello"));
}

void MainWindowTest::savingANewDocumentAsksForAName() {
  window_->ProcessCommandLine({});
  Type(window_->ActiveDocument(), "let y : Real = 2.5\n");
  window_->RunAction(ActionId::Save);  // the Save as dialog is cancelled
  QCOMPARE(window_->ActiveDocument()->Caption(), QString("New file"));
  QVERIFY(window_->ActiveDocument()->IsModified());

  dialogs_->answers << Answer::Yes;  // closing: save? yes, but Save as is cancelled again
  window_->RunAction(ActionId::Close);
  QCOMPARE(Captions(), QStringList{"New file"});

  // The name passes through "sub/.."; the sub folder is made so that path points at a real folder,
  // and the document ends up named by the plain Path("saved.gello").
  dialogs_->saveFileNames << Path("sub/../saved.gello");
  QVERIFY(QDir(dir_->path()).mkpath("sub"));
  window_->RunAction(ActionId::Save);
  QCOMPARE(window_->ActiveDocument()->Caption(), QString("saved.gello"));
  QCOMPARE(window_->ActiveDocument()->FileName(), Path("saved.gello"));
  QVERIFY(!window_->ActiveDocument()->IsModified());
  QCOMPARE(Content("saved.gello"), QString("let y : Real = 2.5\n"));
  const ide::FileDialogRequest& request = dialogs_->fileRequests.last();
  // The filter lists description and pattern pairs separated by "|", with several patterns joined
  // by ";".
  QCOMPARE(request.filter, QString("GELLO files (*.gello)|*.gello;*.txt|OCL files (*.ocl)|*.ocl"));
  QCOMPARE(request.defaultExtension, QString("gello"));
}

void MainWindowTest::failedSaveIsReportedAndKeepsTheWindowUsable() {
  window_->OpenFile(Path("a.gello"), false);
  Type(window_->ActiveDocument(), "-- kept\n");
  // The folder "missing" does not exist, so writing there fails.
  dialogs_->saveFileNames << Path("missing/a.gello");
  window_->RunAction(ActionId::SaveAs);
  // The failure is reported through the error dialog with the full path; the document stays
  // modified, a.gello keeps its text, and New still works afterwards.
  QCOMPARE(dialogs_->errors, QStringList{"Cannot create file \"" + Path("missing/a.gello") + "\""});
  QVERIFY(window_->ActiveDocument()->IsModified());
  QCOMPARE(Content("a.gello"), QString("-- a.gello\nlet x : Integer = 1\n"));
  window_->RunAction(ActionId::New);
  QCOMPARE(Captions(), QStringList({"a.gello", "New file"}));
}

void MainWindowTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<bool>("delphiExport");
  QTest::newRow("no arguments: a new document") << QStringList{} << QStringList{"New file"} << false;
  // An unknown option is ignored, and a name without extension opens the .gello file.
  QTest::newRow("other option, name without extension")
      << QStringList{"-other", "@/a"} << QStringList{"a.gello"} << false;
  // With only an option and no file, no document opens, not even a new one.
  QTest::newRow("only the export option") << QStringList{"-enable_delphi_export"} << QStringList{} << true;
  // A missing file is skipped silently: the error list stays empty.
  QTest::newRow("missing file skipped") << QStringList{"@/missing", "@/b.gello"} << QStringList{"b.gello"} << false;
  // Files open in argument order, and the option may come after them.
  QTest::newRow("files in order") << QStringList{"@/c", "@/a.gello", "-enable_delphi_export"}
                                  << QStringList{"c.gello", "a.gello"} << true;
}

void MainWindowTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, captions);
  QFETCH(bool, delphiExport);
  // "@" stands for the temporary folder path in every argument.
  for (QString& argument : arguments) argument.replace("@", dir_->path());
  // With a no-op handler set, ExportDelphi's enabled state is left to the command-line option; the
  // Compile handler only counts runs.
  window_->SetActionHandler(ActionId::ExportDelphi, [] {});
  int compiles = 0;
  window_->SetActionHandler(ActionId::Compile, [&] { ++compiles; });
  window_->ProcessCommandLine(arguments);
  QCOMPARE(Captions(), captions);
  QCOMPARE(window_->DelphiExportEnabled(), delphiExport);
  QCOMPARE(window_->Action(ActionId::ExportDelphi)->isEnabled(), delphiExport);
  QCOMPARE(compiles, int(captions.size() - captions.count("New file")));  // files open with compile-on-open
  QVERIFY(dialogs_->errors.isEmpty());
}

void MainWindowTest::actionEnabling() {
  // Actions without a handler are inert; document actions need a document.
  QVERIFY(!window_->Action(ActionId::Compile)->isEnabled());
  QVERIFY(!window_->Action(ActionId::ImportArchetype)->isEnabled());
  // New and SetModel are enabled before any document exists.
  QVERIFY(window_->Action(ActionId::New)->isEnabled());
  QVERIFY(window_->Action(ActionId::SetModel)->isEnabled());
  QVERIFY(!window_->Action(ActionId::Save)->isEnabled());
  QVERIFY(!window_->Action(ActionId::Find)->isEnabled());
  window_->SetActionHandler(ActionId::ImportArchetype, [] {});
  QVERIFY(window_->Action(ActionId::ImportArchetype)->isEnabled());
  window_->RunAction(ActionId::New);
  // A new document turns the document actions on.
  QVERIFY(window_->Action(ActionId::Save)->isEnabled());
  QVERIFY(window_->Action(ActionId::Find)->isEnabled());
  QVERIFY(window_->Action(ActionId::Compile)->isEnabled());
  // Compile and Delete carry shortcuts of their own.
  QCOMPARE(window_->Action(ActionId::Compile)->shortcut(), QKeySequence("Ctrl+F9"));
  QCOMPARE(window_->Action(ActionId::Delete)->shortcut(), QKeySequence("Ctrl+Del"));
  // Actions without a shortcut of their own take the platform's standard keys.
  QCOMPARE(window_->Action(ActionId::New)->shortcut(), QKeySequence(QKeySequence::New));
  QCOMPARE(window_->Action(ActionId::Save)->shortcut(), QKeySequence(QKeySequence::Save));
  QCOMPARE(window_->Action(ActionId::Find)->shortcut(), QKeySequence(QKeySequence::Find));
  QCOMPARE(window_->Action(ActionId::Redo)->shortcut(), QKeySequence(QKeySequence::Redo));
  // Closing the only document turns the document actions off again.
  window_->RunAction(ActionId::Close);
  QVERIFY(!window_->Action(ActionId::Save)->isEnabled());
  QVERIFY(!window_->Action(ActionId::Compile)->isEnabled());
}

void MainWindowTest::actionStatesWithADocument_data() {
  using A = ActionId;
  QTest::addColumn<QList<ActionId>>("actions");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("file") << QList<ActionId>{A::New, A::Open, A::Save, A::SaveAs, A::Close, A::Exit} << true;
  // The window is never shown here, so the editor has no focus and the edit actions are off.
  QTest::newRow("edit, editor without focus")
      << QList<ActionId>{A::Undo, A::Redo, A::Cut, A::Copy, A::Paste, A::Delete} << false;
  QTest::newRow("search, settings, help") << QList<ActionId>{A::Find, A::Replace, A::Settings, A::Help} << true;
  QTest::newRow("build") << QList<ActionId>{A::Compile,  A::BuildAll,     A::Execute,
                                            A::SetModel, A::ReadTestData, A::OpenFileAtCursor}
                         << true;
  QTest::newRow("explorers' pop-up") << QList<ActionId>{A::ToJSON, A::ViewData, A::ViewResult} << true;
  QTest::newRow("model tools") << QList<ActionId>{A::EditModel,    A::ImportModel,  A::ImportXMI,
                                                  A::ExportAsJSON, A::ExportAsXMI,  A::ExportDelphi,
                                                  A::ExportFactoryToClipboard}
                               << true;
  // Export Model needs a focused Model Explorer node; Import Archetype has no behaviour.
  QTest::newRow("no model node, no behaviour") << QList<ActionId>{A::ExportModel, A::ImportArchetype} << false;
}

void MainWindowTest::actionStatesWithADocument() {
  QFETCH(QList<ActionId>, actions);
  QFETCH(bool, enabled);
  // The export option is given so ExportDelphi is enabled along with the other model tools.
  window_->ProcessCommandLine({"-enable_delphi_export", Path("a.gello")});
  QCOMPARE(Captions(), QStringList{"a.gello"});
  for (ActionId id : actions) {
    const QAction* action = window_->Action(id);
    // QVERIFY2 reports the object name of the action that fails.
    QVERIFY2(action->isEnabled() == enabled, qPrintable(action->objectName()));
  }
}

void MainWindowTest::informationTabs_data() {
  QTest::addColumn<InfoTab>("tab");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("pane");
  // index is the tab's position in the information area, and pane the object name of its page.
  QTest::newRow("messages") << InfoTab::Messages << 0 << "Messages" << "lbMessages";
  QTest::newRow("model explorer") << InfoTab::ModelExplorer << 1 << "Model Explorer" << "tvModel";
  QTest::newRow("data explorer") << InfoTab::DataExplorer << 2 << "Data Explorer" << "tvData";
  QTest::newRow("output") << InfoTab::Output << 3 << "Output" << "memoOutput";
}

void MainWindowTest::informationTabs() {
  QFETCH(InfoTab, tab);
  QFETCH(int, index);
  QFETCH(QString, caption);
  QFETCH(QString, pane);
  auto* area = window_->findChild<QTabWidget*>("pcInformation");
  QVERIFY(area);
  // Four tabs, with Messages current at the start.
  QCOMPARE(area->count(), 4);
  QCOMPARE(area->currentIndex(), 0);
  QCOMPARE(area->tabText(index), caption);
  QCOMPARE(area->widget(index)->objectName(), pane);
  // Hiding a tab is read back through both the tab widget and the window.
  window_->SetInfoTabVisible(tab, false);
  QVERIFY(!area->isTabVisible(index));
  QVERIFY(!window_->IsInfoTabVisible(tab));
  // Activating a hidden tab shows it again and makes it current.
  window_->ActivateInfoTab(tab);
  QVERIFY(window_->IsInfoTabVisible(tab));
  QCOMPARE(area->currentIndex(), index);
}

void MainWindowTest::featurePanesAreWired() {
  auto* area = window_->findChild<QTabWidget*>("pcInformation");
  // The area's pages are the very widgets the build and explorer controllers hand out.
  QCOMPARE(area->widget(0), window_->BuildControl().MessagesList());
  QCOMPARE(area->widget(1), window_->ExplorersControl().ModelExplorer());
  QCOMPARE(area->widget(2), window_->ExplorersControl().DataExplorer());
  QCOMPARE(area->widget(3), window_->BuildControl().OutputMemo());

  // Writing to the build output sink shows in the Output page's memo.
  window_->BuildControl().Output().Write("written\n");
  QCOMPARE(window_->BuildControl().OutputMemo()->toPlainText(), QString("written\n"));

  QStringList popup;
  for (const QAction* action : window_->ExplorersControl().DataExplorer()->actions()) popup << action->objectName();
  QCOMPARE(popup, QStringList({"actToJSON", "actViewData", "actViewResult"}));
  // ActionsContextMenu makes Qt show the widget's own actions, in the order listed, as its pop-up
  // menu.
  QCOMPARE(window_->ExplorersControl().DataExplorer()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void MainWindowTest::editActionsFollowTheEditorFocus() {
  window_->OpenFile(Path("a.gello"), false);
  // Focus only counts in an active window, so the window is shown and the test waits until it is
  // active.
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QsciScintilla* editor = window_->ActiveDocument()->Editor();
  editor->setFocus();
  // QTRY_VERIFY polls, because the actions follow focus changes delivered through the event loop.
  QTRY_VERIFY(window_->Action(ActionId::Cut)->isEnabled());
  QVERIFY(window_->Action(ActionId::Undo)->isEnabled());

  editor->setSelection(0, 0, 0, 3);  // "-- "
  QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);  // the Delete action, not delete-word
  // Only the three selected characters are gone, and Undo brings them back.
  QCOMPARE(editor->text(0), QString("a.gello\n"));
  window_->Action(ActionId::Undo)->trigger();
  QCOMPARE(editor->text(0), QString("-- a.gello\n"));

  // With focus in the Messages list the edit actions turn off, and triggering Undo leaves the text
  // as it is.
  window_->BuildControl().MessagesList()->setFocus();
  QTRY_VERIFY(!window_->Action(ActionId::Cut)->isEnabled());
  QVERIFY(!window_->Action(ActionId::Undo)->isEnabled());
  window_->Action(ActionId::Undo)->trigger();
  QCOMPARE(editor->text(0), QString("-- a.gello\n"));
}

void MainWindowTest::findAndReplaceThroughTheDialogs() {
  // The text holds "let" as a whole word three times, twice at a line start and once between
  // quotes, and "letter" contains it.
  Write("find.gello", "let a : Integer = 1\nlet letter : String = 'let'\n");
  window_->OpenFile(Path("find.gello"), false);
  QsciScintilla* editor = window_->ActiveDocument()->Editor();

  window_->RunAction(ActionId::Find);
  ide::FindDialog* find = window_->EditorControl().FindTextDialog();
  QVERIFY(find->isVisible());
  find->findChild<QLineEdit*>("edFindText")->setText("letter");
  find->findChild<QPushButton*>("btnFindNext")->click();
  QCOMPARE(editor->selectedText(), QString("letter"));
  // A second Find Next finds no later "letter" and reports it through the inform dialog, with the
  // dialog's caption as prefix.
  find->findChild<QPushButton*>("btnFindNext")->click();
  QCOMPARE(dialogs_->informs, QStringList{"Find: Search string 'letter' not found."});

  window_->RunAction(ActionId::Replace);
  ide::ReplaceDialog* replace = window_->EditorControl().ReplaceTextDialog();
  replace->findChild<QLineEdit*>("edFindText")->setText("let");
  replace->findChild<QLineEdit*>("edReplaceText")->setText("Let");
  replace->findChild<QCheckBox*>("cbWholeWord")->setChecked(true);
  dialogs_->answers << Answer::Yes << Answer::No << Answer::Cancel;
  replace->findChild<QPushButton*>("btnReplaceAll")->click();
  QCOMPARE(dialogs_->questions,
           QStringList({"Replace: Replace this occurence of 'let'?", "Replace: Replace this occurence of 'let'?",
                        "Replace: Replace this occurence of 'let'?"}));
  QCOMPARE(editor->text(), QString("Let a : Integer = 1\nlet letter : String = 'let'\n"));
  QVERIFY(window_->ActiveDocument()->IsModified());

  window_->RunAction(ActionId::Save);
  // Save writes the edited text unchanged to the file.
  QCOMPARE(Content("find.gello"), editor->text());
}

void MainWindowTest::settingsDialogOkWritesTheIni() {
  // The initial search path comes back quoted, and a default model is set although no ini file
  // exists yet.
  QCOMPARE(QString::fromStdString(window_->SettingsControl().SearchPath()), QString("\"/prog/\""));
  QCOMPARE(QString::fromStdString(window_->SettingsControl().DefaultModel()), QString("HL7v3Rim"));
  QVERIFY(!QFile::exists(Path("tarrago.ini")));
  dialogs_->folders << "/data/my models";
  // RunAction returns only after the dialog closes, so the clicks are queued on a zero timer that
  // fires inside the dialog's own event loop.
  QTimer::singleShot(0, window_.get(), [this] {
    ide::TCompilerSettingsDialog* dialog = window_->SettingsControl().Dialog();
    dialog->findChild<QPushButton*>("btnAddPath")->click();
    dialog->findChild<QPushButton*>("btnOK")->click();
  });
  window_->RunAction(ActionId::Settings);
  // Paths are joined by ";" and the one with a blank is quoted, while the first is written without
  // quotes.
  QCOMPARE(Content("tarrago.ini"),
           QString("[Tarrago]\nDefaultModel=HL7v3Rim\nSearchPath=/prog/;\"/data/my models\"\n"));

  // This time the first path is removed, but the dialog is cancelled.
  QTimer::singleShot(0, window_.get(), [this] {
    window_->SettingsControl().Dialog()->findChild<QListWidget*>("lbPathList")->item(0)->setSelected(true);
    window_->SettingsControl().Dialog()->findChild<QPushButton*>("btnRemovePath")->click();
    window_->SettingsControl().Dialog()->findChild<QPushButton*>("btnCancel")->click();
  });
  window_->RunAction(ActionId::Settings);
  // Cancel keeps the search path saved by OK.
  QCOMPARE(QString::fromStdString(window_->SettingsControl().SearchPath()), QString("/prog/;\"/data/my models\""));
}

void MainWindowTest::helpOpensTheQuickReference() {
  // The help file is read when Help runs, so its new text is what appears.
  Write("help.html", "<html><body><h1>GELLO quick reference</h1></body></html>");
  window_->RunAction(ActionId::Help);
  auto* help = window_->findChild<QTextBrowser*>("helpBrowser");
  QVERIFY(help && help->isVisible());
  QVERIFY(help->toPlainText().contains("GELLO quick reference"));
  QVERIFY(dialogs_->openedUrls.isEmpty());  // no outside browser is needed
  QVERIFY(dialogs_->errors.isEmpty());
  // Once the file is gone, Help reports it through the error dialog with the full path.
  QFile::remove(Path("help.html"));
  window_->RunAction(ActionId::Help);
  QCOMPARE(dialogs_->errors, QStringList{"Help file not found: " + Path("help.html")});
}

// QTEST_MAIN supplies main and runs the slots; the moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
