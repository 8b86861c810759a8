// BuildTest: Compile, Build All, Execute, Read Test Data and the explorers in the window: markers, selections, status, results.
#include "ScriptedDialogs.h"
#include "build/BuildController.h"
#include "build/EditorAids.h"
#include "build/OutputSink.h"
#include "editor/MemoTabSheet.h"
#include "explorers/ExplorersController.h"
#include "shell/Actions.h"
#include "shell/MainWindow.h"
#include "shell/SettingsFile.h"
#include "util/Files.h"

#include <Qsci/qsciscintilla.h>
#include <QAbstractItemModel>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using ide::ActionId;
using ide::BuildController;
using ide::InfoTab;
using ide::TGELLO_IDE;

namespace {

// The status texts are compared whole, so any change in their wording breaks these tests.
constexpr const char* kValid = "GELLO is valid, no compile errors found in context of current model";
constexpr const char* kErrors = "GELLO syntax is OK, but has compile errors.";

// Two unknown names on lines 2 and 3; the first is selected, the second highlighted.
constexpr const char* kTwoErrors =
    "let a : Integer = 1\n"
    "let b : Integer = a + nosuch\n"
    "let c : Integer = b + other\n"
    "in c\n";

// A package with an enumeration, a base class and a subclass whose attributes use both; two tests
// build on it.
constexpr const char* kPackage =
    "package P\n"
    "  class Colour Enum(red, green)\n"
    "  class Base code : String\n"
    "  class Dose extends Base amount : Real colour : Colour\n"
    "endpackage\n";

}  // namespace

// Each slot gets a fresh temporary folder and main window from init, and cleanup destroys both, so
// every slot starts from its own files and window.
class BuildTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void compileErrorsAreSelectedAndHighlighted();
  void validCompileMarksEveryCodeLineOnce();
  void navigateFollowsTheScannerPositions_data();
  void navigateFollowsTheScannerPositions();
  void syntaxFailureAndEmptyDocument();
  void executeAfterAnEditCompilesFirst();
  void executeShowsTheResultsInTheDataExplorer();
  void readTestDataNeedsAContextAndReportsBadFiles();
  void modelExplorerKindsDetailsAndGoToType();
  void convertToJSONFillsTheOutputTab();
  void completionListAndTokenHint();

private:
  QString Path(const QString& name) const { return dir_->filePath(name); }
  // A failed QVERIFY here returns from this helper only, so the calling test goes on.
  void Write(const QString& name, const QString& text) const {
    QVERIFY(util::WriteFileAtomically(Path(name).toStdString(), text.toStdString()));
  }
  void CopyExample(const QString& name) const {
    // GELLO_EXAMPLES_DIR is a string literal joined to "/" at compile time, which QStringLiteral
    // needs.
    QVERIFY(QFile::copy(QStringLiteral(GELLO_EXAMPLES_DIR "/") + name, Path(name)));
  }
  // Writes the text into the temporary folder first, then opens that file and returns the window's
  // sheet for it.
  ide::TMemoTabSheet* Open(const QString& name, const QString& text) {
    Write(name, text);
    return window_->OpenFile(Path(name), false);
  }
  QsciScintilla& Editor() const { return *window_->ActiveDocument()->Editor(); }
  QString Selection() const { return Editor().selectedText(); }
  // Reads the message list afresh on each call, top row first, so a list taken before a compile
  // goes stale.
  QStringList Messages() const {
    QStringList lines;
    for (int i = 0; i < window_->BuildControl().MessagesList()->count(); ++i)
      lines << window_->BuildControl().MessagesList()->item(i)->text();
    return lines;
  }
  QAbstractItemModel& DataTree() const { return *window_->ExplorersControl().DataExplorer()->model(); }
  QAbstractItemModel& ModelTree() const { return *window_->ExplorersControl().ModelExplorer()->model(); }
  // Reads the display text; an index out of range is invalid and yields an empty string.
  static QString Cell(QAbstractItemModel& model, int row, int column, const QModelIndex& parent = {}) {
    return model.index(row, column, parent).data().toString();
  }
  // The row of `name` under `parent` (column 0), or an invalid index.
  static QModelIndex RowNamed(QAbstractItemModel& model, const QString& name, const QModelIndex& parent = {}) {
    // The scan is linear, and the first row with that name wins.
    for (int row = 0; row < model.rowCount(parent); ++row)
      if (Cell(model, row, 0, parent) == name) return model.index(row, 0, parent);
    return {};
  }

  // Holds every file a test writes; it must outlive window_, which cleanup ensures by resetting
  // the window first.
  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedDialogs* dialogs_ = nullptr;  // owned by the window
  std::unique_ptr<TGELLO_IDE> window_;
};

// The settings file must exist before the window is given it; its search path points at the
// shipped models and no default model is named.
void BuildTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // The shipped models come from the build's models folder.
  Write("tarrago.ini", QStringLiteral("[Tarrago]\nSearchPath=\"" GELLO_MODELS_DIR "\"\nDefaultModel=\n"));
  auto dialogs = std::make_unique<ScriptedDialogs>();
  // The raw pointer is taken before ownership moves into the window, so tests can script answers
  // and read the recorded dialogs.
  dialogs_ = dialogs.get();
  window_ = std::make_unique<TGELLO_IDE>(ide::SettingsFile(Path("tarrago.ini").toStdString(), "/prog/"),
                                         Path("help.html"), std::move(dialogs));
}

void BuildTest::cleanup() {
  // The window goes before the folder holding the files it opened.
  window_.reset();
  dir_.reset();
}

void BuildTest::compileErrorsAreSelectedAndHighlighted() {
  Open("errors.gello", kTwoErrors);
  // The first error is selected in the editor and the later one becomes an indicator range; a
  // failed compile sets no code-line markers.
  window_->RunAction(ActionId::Compile);
  QCOMPARE(window_->StatusText(), QString(kErrors));
  QCOMPARE(Messages().size(), 2);
  QVERIFY(Messages().at(0).startsWith("Error: line 2 offset "));
  QVERIFY(window_->IsInfoTabVisible(InfoTab::Messages));
  QVERIFY(!window_->IsInfoTabVisible(InfoTab::Output));
  QCOMPARE(Selection(), QString("nosuch"));
  int line = -1, index = -1;
  Editor().getCursorPosition(&line, &index);
  QCOMPARE(line, 1);
  // Each range is a (start, length) pair, which is why mid() on the editor text gives back the
  // token.
  const QList<QPair<int, int>> ranges = ide::IndicatorRanges(Editor(), BuildController::kErrorIndicator);
  QCOMPARE(ranges.size(), 1);
  QCOMPARE(Editor().text().mid(ranges[0].first, ranges[0].second), QString("other"));
  QVERIFY(ide::MarkedLines(Editor(), BuildController::kCodeLineMarker).isEmpty());

  // Double-clicking the second message selects its token; a new compile clears the ranges.
  window_->BuildControl().Navigate(Messages().at(1), true);
  QCOMPARE(Selection(), QString("other"));
  // Replacing the text and compiling cleanly clears the ranges and hides the Messages tab, and no
  // error dialog is raised at any point.
  Editor().setText("let a : Integer = 1\nin a\n");
  window_->RunAction(ActionId::Compile);
  QCOMPARE(window_->StatusText(), QString(kValid));
  QVERIFY(ide::IndicatorRanges(Editor(), BuildController::kErrorIndicator).isEmpty());
  QVERIFY(!window_->IsInfoTabVisible(InfoTab::Messages));
  QVERIFY(dialogs_->errors.isEmpty());
}

void BuildTest::validCompileMarksEveryCodeLineOnce() {
  // Line 3 holds two definitions and a blank line 4 none; every line with code gets one marker.
  Open("lines.gello",
       "-- lines\n"
       "let a : Integer = 1\n"
       "let b : Integer = a + 1 let c : Integer = b * 2\n"
       "\n"
       "in a + b + c\n");
  window_->RunAction(ActionId::BuildAll);
  QCOMPARE(window_->StatusText(), QString(kValid));
  const std::vector<std::int32_t> codeLines = window_->ActiveDocument()->Session().CodeLines();
  QVERIFY(!codeLines.empty());
  QList<int> expected;
  for (std::int32_t line : codeLines) expected << line - 1;
  QCOMPARE(ide::MarkedLines(Editor(), BuildController::kCodeLineMarker), expected);
  QVERIFY(expected.contains(1) && expected.contains(2) && !expected.contains(0) && !expected.contains(3));
  // A second compile does not add markers beside the first ones.
  window_->RunAction(ActionId::Compile);
  QCOMPARE(ide::MarkedLines(Editor(), BuildController::kCodeLineMarker), expected);
  // After a clean compile the information tabs show the model explorer, and the modified flag is
  // reset.
  QCOMPARE(window_->findChild<QTabWidget*>("pcInformation")->currentWidget(),
           static_cast<QWidget*>(window_->ExplorersControl().ModelExplorer()));
  QVERIFY(!window_->BuildControl().ModifiedSinceCompile());
}

// Each row gives a scanner message, the token expected to be selected and its start in the text,
// or -1 when nothing should be found.
void BuildTest::navigateFollowsTheScannerPositions_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<int>("start");
  // Text: "0123456789\nabcdefghij\nXYZ" (lines 1 to 3).
  QTest::newRow("end of text, one character") << "Error: line 0 offset 0 Z --> unexpected end" << "Z" << 24;
  QTest::newRow("line 1 counts from 0") << "Error: line 1 offset 5 567 --> x" << "567" << 5;
  QTest::newRow("line 2 counts from 1") << "Error: line 2 offset 5 efg --> x" << "efg" << 15;
  QTest::newRow("beyond the last line") << "Error: line 9 offset 1 abc --> x" << "" << -1;
  QTest::newRow("not a located line") << "Error: somewhere" << "" << -1;
}

void BuildTest::navigateFollowsTheScannerPositions() {
  QFETCH(QString, line);
  QFETCH(QString, selected);
  QFETCH(int, start);
  Open("positions.gello", "0123456789\nabcdefghij\nXYZ");
  window_->BuildControl().Navigate(line, true);
  QCOMPARE(Selection(), selected);
  // Scintilla positions are bytes, which equal character indexes here since the text is ASCII.
  if (start >= 0)
    QCOMPARE(static_cast<int>(Editor().SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), start);
  // Unselected, the same token becomes a highlighted range.
  window_->BuildControl().Navigate(line, false);
  const QList<QPair<int, int>> ranges = ide::IndicatorRanges(Editor(), BuildController::kErrorIndicator);
  // A message that locates nothing adds no range, just as it selects nothing.
  QCOMPARE(ranges.size(), start >= 0 ? 1 : 0);
  if (start >= 0) QCOMPARE(ranges[0], qMakePair(start, int(selected.size())));
}

void BuildTest::syntaxFailureAndEmptyDocument() {
  Open("syntax.gello", "let a : Integer = (1 +\n");
  // A parse failure makes Compile return false and leaves the messages on show.
  QVERIFY(!window_->BuildControl().Compile(false));
  QVERIFY(window_->StatusText().startsWith("GELLO syntax parse failed: "));
  QVERIFY(window_->IsInfoTabVisible(InfoTab::Messages));
  QCOMPARE(Editor().text(), QString("let a : Integer = (1 +\n"));  // the text is never lost

  // A new empty document compiles with no code-line markers and no error dialog.
  window_->RunAction(ActionId::New);
  window_->BuildControl().Compile(false);
  QVERIFY(ide::MarkedLines(Editor(), BuildController::kCodeLineMarker).isEmpty());
  QVERIFY(dialogs_->errors.isEmpty());
}

void BuildTest::executeAfterAnEditCompilesFirst() {
  Open("run.gello", "let a : Integer = 2\nin a * 3\n");
  window_->RunAction(ActionId::Compile);
  QCOMPARE(window_->StatusText(), QString(kValid));
  // An edit that breaks the text: Execute compiles, fails and does not run.
  Editor().setText("let a : Integer = 2\nin a * nosuch\n");
  // setText marks the document modified, so Execute compiles before running; the failed compile
  // leaves no program and no result.
  QVERIFY(window_->BuildControl().ModifiedSinceCompile());
  window_->RunAction(ActionId::Execute);
  QCOMPARE(window_->StatusText(), QString(kErrors));
  QVERIFY(!window_->ActiveDocument()->RunState().result);
  QVERIFY(!window_->ActiveDocument()->Session().Program());
  // Mended, Execute compiles again and runs.
  Editor().setText("let a : Integer = 2\nin a * 4\n");
  window_->RunAction(ActionId::Execute);
  QCOMPARE(window_->StatusText(), QString(kValid));
  QVERIFY(window_->ActiveDocument()->RunState().result);
  // With a = 2 the mended text gives 2 * 4 = 8, shown in the data column of the <Result> row.
  const QModelIndex result = RowNamed(DataTree(), "<Result>");
  QVERIFY(result.isValid());
  QCOMPARE(Cell(DataTree(), result.row(), 2), QString("8"));
  QVERIFY(dialogs_->errors.isEmpty());
}

void BuildTest::executeShowsTheResultsInTheDataExplorer() {
  for (const char* name : {"abnormal_labs.gello", "abnormal_labs.xml", "Clinic.gello_model"}) CopyExample(name);
  window_->OpenFile(Path("abnormal_labs.gello"), true);
  QCOMPARE(window_->StatusText(), QString(kValid));
  // The queued file name answers the next open-file dialog, whose filter is recorded and checked
  // below.
  dialogs_->openFileNames << Path("abnormal_labs.xml");
  window_->RunAction(ActionId::ReadTestData);
  QCOMPARE(dialogs_->fileRequests.last().filter, QString("XML Instance files (*.xml)|*.xml"));
  QVERIFY(window_->ActiveDocument()->RunState().data);
  QVERIFY(RowNamed(DataTree(), "patient").isValid());  // the test data is shown

  window_->RunAction(ActionId::Execute);
  QVERIFY2(dialogs_->errors.isEmpty(), qPrintable(dialogs_->errors.join('\n')));
  QCOMPARE(window_->findChild<QTabWidget*>("pcInformation")->currentWidget(),
           static_cast<QWidget*>(window_->ExplorersControl().DataExplorer()));
  struct Row {
    const char* name;
    const char* className;
    const char* data;
  };
  // The top-level rows follow this order. A sequence shows its length in brackets in its name, and
  // only scalar rows have their data checked.
  const Row rows[] = {
      {"abnormal[3]", "Sequence(String)", nullptr}, {"outOfRange[4]", "Sequence(String)", nullptr},
      {"potassium[2]", "Sequence(Real)", nullptr},  {"highestPotassium", "Real", "5.9"},
      {"critical", "Boolean", "true"},             {"allInterpreted", "Boolean", "false"},
      {"pending", "Integer", "1"},                  {"<Result>", "Tuple", nullptr},
  };
  QCOMPARE(DataTree().rowCount(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); ++i) {
    QCOMPARE(Cell(DataTree(), i, 0), QString(rows[i].name));
    QCOMPARE(Cell(DataTree(), i, 1), QString(rows[i].className));
    if (rows[i].data) QCOMPARE(Cell(DataTree(), i, 2), QString(rows[i].data));
  }
  // Children of a sequence are named [1], [2] and so on, with the element's value in the data
  // column.
  const QModelIndex abnormal = DataTree().index(0, 0);
  QCOMPARE(DataTree().rowCount(abnormal), 3);
  QCOMPARE(Cell(DataTree(), 0, 0, abnormal), QString("[1]"));
  QCOMPARE(Cell(DataTree(), 1, 2, abnormal), QString("Hemoglobin"));

  // View Data and View Result switch what the explorer shows.
  window_->RunAction(ActionId::ViewData);
  QVERIFY(RowNamed(DataTree(), "patient").isValid());
  window_->RunAction(ActionId::ViewResult);
  QVERIFY(RowNamed(DataTree(), "critical").isValid());
}

void BuildTest::readTestDataNeedsAContextAndReportsBadFiles() {
  Open("plain.gello", "in 1\n");
  window_->RunAction(ActionId::Compile);
  // Without a package holding InfrastructureRoot, Read Test Data only warns and never shows a file
  // dialog.
  window_->RunAction(ActionId::ReadTestData);
  QCOMPARE(dialogs_->warnings,
           QStringList{"Read Test Data: package does not contain the required class \"InfrastructureRoot\""});
  QVERIFY(dialogs_->fileRequests.isEmpty());

  // A malformed file: the message reaches the handler, the document stays as it was.
  for (const char* name : {"abnormal_labs.gello", "Clinic.gello_model"}) CopyExample(name);
  Write("broken.xml", "<patient><labResult>");
  window_->OpenFile(Path("abnormal_labs.gello"), true);
  const QString text = Editor().text();
  dialogs_->openFileNames << Path("broken.xml");
  window_->RunAction(ActionId::ReadTestData);
  QCOMPARE(dialogs_->errors.size(), 1);
  QVERIFY(!window_->ActiveDocument()->RunState().data);
  window_->RunAction(ActionId::Execute);  // reads the file again: the same message, no run
  QCOMPARE(dialogs_->errors.size(), 2);
  QVERIFY(!window_->ActiveDocument()->RunState().result);
  // Neither failure changes the editor text taken before the read.
  QCOMPARE(Editor().text(), text);
}

void BuildTest::modelExplorerKindsDetailsAndGoToType() {
  Open("model.gello", kPackage);
  window_->RunAction(ActionId::Compile);
  QCOMPARE(window_->StatusText(), QString(kValid));
  const QModelIndex package = RowNamed(ModelTree(), "P");
  QVERIFY(package.isValid());
  // Column 0 holds the name, column 1 the kind and column 2 details such as the enum values or the
  // base class; Colour's kind cell also carries an icon.
  QCOMPARE(Cell(ModelTree(), package.row(), 1), QString("package"));
  const QModelIndex colour = RowNamed(ModelTree(), "Colour", package);
  const QModelIndex dose = RowNamed(ModelTree(), "Dose", package);
  QVERIFY(colour.isValid() && dose.isValid());
  QCOMPARE(Cell(ModelTree(), colour.row(), 1, package), QString("enum"));
  QVERIFY(Cell(ModelTree(), colour.row(), 2, package).endsWith(" Enum (red, green)"));
  QVERIFY(Cell(ModelTree(), dose.row(), 2, package).endsWith(" extends Base"));
  QVERIFY(!ModelTree().index(colour.row(), 1, package).data(Qt::DecorationRole).isNull());
  const QModelIndex attribute = RowNamed(ModelTree(), "colour", dose);
  QVERIFY(attribute.isValid());
  QCOMPARE(Cell(ModelTree(), attribute.row(), 1, dose), QString("attribute"));

  // GoToType moves from the attribute row to the row of its declared type, here Colour under the
  // package.
  QTreeView* tree = window_->ExplorersControl().ModelExplorer();
  tree->setCurrentIndex(attribute);
  window_->ExplorersControl().GoToType();
  QCOMPARE(tree->currentIndex(), colour);
}

void BuildTest::convertToJSONFillsTheOutputTab() {
  Open("json.gello", "let n : Integer = 7\nin n + 1\n");
  window_->RunAction(ActionId::Execute);
  QVERIFY(window_->ActiveDocument()->RunState().result);
  // The let value 7 and the result 7 + 1 = 8 appear as JSON members in the output memo, which
  // becomes the current information tab.
  window_->RunAction(ActionId::ToJSON);
  const QString json = window_->BuildControl().OutputMemo()->toPlainText();
  QVERIFY2(json.contains("\"n\": 7") && json.contains("\"<Result>\": 8"), qPrintable(json));
  QVERIFY(window_->IsInfoTabVisible(InfoTab::Output));
  QCOMPARE(window_->findChild<QTabWidget*>("pcInformation")->currentWidget(),
           static_cast<QWidget*>(window_->BuildControl().OutputMemo()));
}

void BuildTest::completionListAndTokenHint() {
  // The method twice() is added to Dose so that completion lists a member with parentheses.
  const QString model = QString(kPackage).replace("colour : Colour", "colour : Colour twice() : Real = amount * 2");
  Open("aids.gello", model + "context Dose\nlet x : Real = self");
  // The window is shown and focused so that the key click reaches the editor as a typed character.
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QsciScintilla& editor = Editor();
  editor.setFocus();
  editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  // Typing '.' after self opens the list with Dose's own members, the inherited code and the
  // method, but not the class name.
  QTest::keyClick(&editor, '.');
  auto* aids = editor.findChild<ide::EditorAids*>();
  QVERIFY(aids);
  QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0);
  QStringList inserts;
  for (const gello::TCompletionItem& item : aids->Items()) inserts << QString::fromStdString(item.insert);
  QVERIFY2(inserts.contains("amount") && inserts.contains("code") && inserts.contains("twice()"),
           qPrintable(inserts.join(' ')));
  QVERIFY(!inserts.contains("Dose"));
  // Typed on while the list is open, then chosen: the typed part is replaced by the insert text.
  editor.SendScintilla(QsciScintillaBase::SCI_AUTOCCANCEL);
  // Appends at the end of the last line, right after "self".
  editor.insertAt("tw", editor.lines() - 1, editor.text(editor.lines() - 1).size());
  editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  // Choosing by the display text, which adds the type, puts in the insert text "twice()" after the
  // dot.
  aids->Choose("twice(): Real");
  QVERIFY2(editor.text().endsWith("self.twice()"), qPrintable(editor.text().right(20)));

  // A hint on "Self" in a compiled text names its class and the ancestor.
  editor.setText(model + "context Dose\n  def: me() : Real = Self.amount\nin 1\n");
  window_->RunAction(ActionId::Compile);
  QCOMPARE(window_->StatusText(), QString(kValid));
  // Position self + 1 lies inside "Self" and gets the hint, while self - 1 is the space before it
  // and gets none.
  const int self = editor.text().indexOf("Self.");
  QVERIFY(aids->HintAt(self + 1).startsWith("Self: Dose\ninherits Base"));
  QCOMPARE(aids->HintAt(self - 1), QString());
}

QTEST_MAIN(BuildTest)
#include "BuildTest.moc"
