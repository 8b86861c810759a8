// ModelToolsTest: the Tools actions on models in the window (files written, tabs opened, warnings without a package) and the model editor's grids, Load and Save.
#include "ScriptedDialogs.h"
#include "editor/MemoTabSheet.h"
#include "explorers/ExplorersController.h"
#include "modeleditor/ModelEditorWindow.h"
#include "modeleditor/ModelTableModel.h"
#include "modeleditor/ModelToolsController.h"
#include "shell/Actions.h"
#include "shell/MainWindow.h"
#include "shell/SettingsFile.h"
#include "util/Files.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using gello::modeledit::TTableId;
using ide::ActionId;
using ide::TGELLO_IDE;

namespace {

// Status text shown after a compile that finds no errors; OpenPackage and the import tests compare
// the window's status against it to prove a document was compiled on opening.
constexpr const char* kValid = "GELLO is valid, no compile errors found in context of current model";
// Warning text that the package actions put after "title: " when no package node is focused in the
// Model Explorer.
constexpr const char* kNoPackage = "please select a model from the Model explorer";

// A package with two classes: Base with the attribute code, and Dose extending Base with the
// attribute amount and the method scaled, which has one parameter. The model editor test reads
// these back as rows: classes Base and Dose, Dose's members amount and scaled, and scaled's
// parameter factor.
constexpr const char* kPackage =
    "package P\n"
    "  class Base code : String\n"
    "  class Dose extends Base\n"
    "    amount : Real\n"
    "    scaled(factor : Real) : Real = amount * factor\n"
    "endpackage\n";

// One complex type Sample with two elements. The schema import is expected to yield "class
// Sample", and the failed-import data swaps xs:double for "9Volume" to get a name the import
// refuses.
constexpr const char* kSchema =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <xs:complexType name=\"Sample\">\n"
    "    <xs:sequence>\n"
    "      <xs:element name=\"code\" type=\"xs:string\"/>\n"
    "      <xs:element name=\"volume\" type=\"xs:double\"/>\n"
    "    </xs:sequence>\n"
    "  </xs:complexType>\n"
    "</xs:schema>\n";

// Decodes as Latin-1, so any leading bytes (such as a byte-order mark) stay visible as characters.
// A file that cannot be opened yields an empty string, which makes the startsWith and contains
// checks fail instead of stopping the run.
QString ReadText(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

}  // namespace

// init gives every test slot a fresh temporary folder and window, and cleanup destroys them, so no
// slot sees files, tabs or dialog records left by another.
class ModelToolsTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void packageActionsWarnWithoutAPackage_data();
  void packageActionsWarnWithoutAPackage();
  void exportModelAndJSONWriteBesideTheDocument();
  void exportFactoryFillsTheClipboard();
  void exportDelphiAsksBeforeReplacingAUnit();
  void exportAsXMIWritesTheDocumentsModel();
  void importsWriteTheSourceAndCompileIt_data();
  void importsWriteTheSourceAndCompileIt();
  void failedImportsShowTheMessageAndWriteNothing_data();
  void failedImportsShowTheMessageAndWriteNothing();
  void modelEditorEditsAndSavesTheSelectedPackage();
  void modelEditorLoadKeepsTheTablesWhenAFileFails();

private:
  QString Path(const QString& name) const { return dir_->filePath(name); }
  // Writes under the temporary folder through the atomic writer; a failed write fails the test
  // through QVERIFY.
  void Write(const QString& name, const QByteArray& bytes) const {
    QVERIFY(util::WriteFileAtomically(Path(name).toStdString(), bytes.toStdString()));
  }
  // Opens and compiles the package document, and focuses the Model Explorer node `node`
  // (none for an empty name).
  void OpenPackage(const QString& node) {
    Write("model.gello", kPackage);
    // Opening with compilation also writes the compiled model P.model beside the source. The later
    // checks on the folder's contents count on that file, and the import test renames and imports
    // it.
    window_->OpenFile(Path("model.gello"), true);
    // The status equals kValid only once the compile has succeeded, so the focus step below always
    // works on a compiled model.
    QCOMPARE(window_->StatusText(), QString(kValid));
    if (!node.isEmpty()) FocusNode(node);
  }
  // Focuses the node of the package P or of its member `node` in the Model Explorer.
  void FocusNode(const QString& node) {
    // The package is looked for among the top-level rows and the member among the package's direct
    // children, both in column 0.
    QTreeView* tree = window_->ExplorersControl().ModelExplorer();
    QAbstractItemModel* model = tree->model();
    QModelIndex package;
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data().toString() == "P") package = model->index(row, 0);
    QVERIFY(package.isValid());
    QModelIndex focused = package;
    // FocusNode("P") skips this loop and keeps the package row. FocusNode("Dose") replaces it with
    // the Dose child. A name that is not found leaves the package row in place, and the QCOMPARE
    // below then fails.
    for (int row = 0; node != "P" && row < model->rowCount(package); ++row)
      if (model->index(row, 0, package).data().toString() == node) focused = model->index(row, 0, package);
    QCOMPARE(focused.data().toString(), node);
    tree->setCurrentIndex(focused);
  }
  // Empty when no document is active, so comparisons against a path fail cleanly.
  QString ActiveFile() const {
    return window_->ActiveDocument() ? window_->ActiveDocument()->FileName() : QString();
  }
  // The editor object exists before EditModel runs: the Load test uses it directly, and the
  // warning test checks that it stays hidden.
  ide::TfrmGelloModel& Editor() const { return *window_->ModelToolsControl().ModelEditor(); }
  // The Qt model behind the grid view. It differs from editor.GridModel(table), which also offers
  // AddRow.
  QAbstractItemModel& GridModel(TTableId table) const { return *Editor().Grid(table)->model(); }
  // Collects one column of every row as strings, such as {"Base", "Dose"} for column 0 of the
  // class grid.
  QStringList Column(TTableId table, int column) const {
    QStringList cells;
    for (int row = 0; row < GridModel(table).rowCount(); ++row) cells << GridModel(table).index(row, column).data().toString();
    return cells;
  }

  // Declared before window_, so on destruction the window goes first, as in cleanup. The window
  // never outlives the folder that holds its files.
  std::unique_ptr<QTemporaryDir> dir_;
  // Points into the dialogs object whose ownership init moves into the window, so it is valid only
  // while window_ lives.
  ScriptedDialogs* dialogs_ = nullptr;  // owned by the window
  std::unique_ptr<TGELLO_IDE> window_;
};

void ModelToolsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Written before the window is built so that the window reads it. Empty values stay empty, as
  // SettingsTest shows, so no default search path or default model is loaded beside the test's
  // package.
  Write("tarrago.ini", "[Tarrago]\nSearchPath=\nDefaultModel=\n");
  // The raw pointer is kept before the unique_ptr is moved into the window, so the tests can queue
  // answers and read the recorded prompts.
  auto dialogs = std::make_unique<ScriptedDialogs>();
  dialogs_ = dialogs.get();
  window_ = std::make_unique<TGELLO_IDE>(ide::SettingsFile(Path("tarrago.ini").toStdString(), "/prog/"),
                                         Path("help.html"), std::move(dialogs));
  // This switch enables the export of .pas units. exportDelphiAsksBeforeReplacingAUnit shows that
  // a window built without it has that action disabled.
  window_->ProcessCommandLine({QStringLiteral("-enable_delphi_export")});
}

void ModelToolsTest::cleanup() {
  // The window is reset first because it still refers to files in the folder.
  window_.reset();
  dir_.reset();
}

// No focused node, or a class focused: the package actions warn and write nothing. Export Model
// is enabled only while a node is focused.
void ModelToolsTest::packageActionsWarnWithoutAPackage_data() {
  // title is the dialog title expected in the warning: the model editor uses its own, and the four
  // exports share one.
  QTest::addColumn<ActionId>("action");
  QTest::addColumn<QString>("title");
  QTest::newRow("Model Editor") << ActionId::EditModel << "Gello Model Editor";
  QTest::newRow("Export Model") << ActionId::ExportModel << "Export Gello Model";
  QTest::newRow("Export As JSON") << ActionId::ExportAsJSON << "Export Gello Model";
  QTest::newRow("Export Factory") << ActionId::ExportFactoryToClipboard << "Export Gello Model";
  QTest::newRow("Export as Delphi") << ActionId::ExportDelphi << "Export Gello Model";
}

void ModelToolsTest::packageActionsWarnWithoutAPackage() {
  QFETCH(ActionId, action);
  QFETCH(QString, title);
  // An empty name focuses no node, so this first pass covers the case with nothing focused.
  OpenPackage(QString());
  QCOMPARE(window_->Action(ActionId::ExportModel)->isEnabled(), false);
  // Export Model is disabled here, so running it produces no warning; hence the empty expected
  // list for that row only.
  window_->RunAction(action);
  const QStringList expected = action == ActionId::ExportModel ? QStringList() : QStringList{title + ": " + kNoPackage};
  QCOMPARE(dialogs_->warnings, expected);

  dialogs_->warnings.clear();
  // The same document is reopened with the class Dose focused. A class is not a package, so every
  // row now warns, Export Model included.
  OpenPackage("Dose");
  QVERIFY(window_->Action(ActionId::ExportModel)->isEnabled());
  window_->RunAction(action);
  QCOMPARE(dialogs_->warnings, QStringList{title + ": " + kNoPackage});
  // Only the source, its compiled model and the settings file exist, proving that no action wrote
  // any output.
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"model.gello", "P.model", "tarrago.ini"}));
  QVERIFY(!Editor().isVisible());
  QVERIFY(dialogs_->errors.isEmpty());
}

void ModelToolsTest::exportModelAndJSONWriteBesideTheDocument() {
  // Export Model writes "<package>.exported_gello" in the document's folder and opens no tab, so
  // the document count stays 1.
  OpenPackage("P");
  window_->RunAction(ActionId::ExportModel);
  const QString exported = ReadText(Path("P.exported_gello"));
  QVERIFY2(exported.startsWith("Package P") && exported.contains("class Dose extends Base"), qPrintable(exported));
  QCOMPARE(window_->StatusText(), "Written " + Path("P.exported_gello"));
  QCOMPARE(window_->Documents().size(), 1);

  window_->RunAction(ActionId::ExportAsJSON);
  // Unlike Export Model, the JSON is opened in a second tab that becomes active. Because ReadText
  // decodes Latin-1, a leading mark would show up as characters and break the startsWith("{")
  // check.
  const QString json = ReadText(Path("P.json"));
  QVERIFY2(json.startsWith("{") && json.contains("\"Dose\""), qPrintable(json.left(200)));  // no byte-order mark
  QCOMPARE(ActiveFile(), Path("P.json"));
  QCOMPARE(window_->Documents().size(), 2);
  QCOMPARE(window_->StatusText(), "Written " + Path("P.json"));  // opened without compiling
  QVERIFY(dialogs_->errors.isEmpty());
}

void ModelToolsTest::exportFactoryFillsTheClipboard() {
  OpenPackage("P");
  // Cleared first, so text left by an earlier run cannot satisfy the check.
  QGuiApplication::clipboard()->clear();
  window_->RunAction(ActionId::ExportFactoryToClipboard);
  const QString factory = QGuiApplication::clipboard()->text();
  QVERIFY2(factory.startsWith("class Factory") && factory.contains("Dose("), qPrintable(factory));
}

// A unit that exists is replaced only on Yes; a new one is written without a question. Each unit
// written opens in a tab.
void ModelToolsTest::exportDelphiAsksBeforeReplacingAUnit() {
  OpenPackage("P");
  // The interface unit already exists with stale content, while the implementation unit does not.
  Write("PIntf.pas", "old");
  // The single No refuses the overwrite. Exactly one question is expected because the new
  // implementation unit is written without asking.
  dialogs_->answers = {ide::Answer::No};
  window_->RunAction(ActionId::ExportDelphi);
  QCOMPARE(dialogs_->questions,
           QStringList{"Overwrite Unit: Delphi Interface Unit for P already exist. Overwrite it?"});
  QCOMPARE(ReadText(Path("PIntf.pas")), QString("old"));
  QVERIFY(ReadText(Path("PImpl.pas")).startsWith("unit PImpl;"));
  // The implementation unit is written and opened, while the refused interface unit is neither
  // written nor opened.
  QCOMPARE(ActiveFile(), Path("PImpl.pas"));

  dialogs_->questions.clear();
  // The first export left a .pas unit active, so the package document is reactivated and P focused
  // again before the second export.
  window_->ActivateDocument(window_->Documents().first());
  FocusNode("P");
  // Both units now exist, so two questions come: Yes replaces the interface unit and No keeps the
  // implementation unit. The replaced interface unit becomes the active tab.
  dialogs_->answers = {ide::Answer::Yes, ide::Answer::No};
  window_->RunAction(ActionId::ExportDelphi);
  QCOMPARE(dialogs_->questions.size(), 2);
  QVERIFY(ReadText(Path("PIntf.pas")).startsWith("unit PIntf;"));
  QCOMPARE(ActiveFile(), Path("PIntf.pas"));

  // Without the command line's switch the action stays disabled.
  TGELLO_IDE plain(ide::SettingsFile(Path("tarrago.ini").toStdString(), "/prog/"), Path("help.html"),
                   std::make_unique<ScriptedDialogs>());
  // A second window on the same settings, built without the command-line switch.
  QVERIFY(!plain.Action(ActionId::ExportDelphi)->isEnabled());
}

void ModelToolsTest::exportAsXMIWritesTheDocumentsModel() {
  // With no node focused, the XMI export still writes the whole model of the document. The path
  // comes from the scripted save dialog, and no warning is raised.
  OpenPackage(QString());
  dialogs_->saveFileNames = {Path("whole.xmi")};
  window_->RunAction(ActionId::ExportAsXMI);
  QCOMPARE(dialogs_->fileRequests.last().filter, QString("xmi files|*.xmi"));
  const QString xmi = ReadText(Path("whole.xmi"));
  QVERIFY2(xmi.contains("GELLO_Model") && xmi.contains("name=\"Dose\"") && xmi.contains("name=\"P\""),
           qPrintable(xmi.left(400)));
  QCOMPARE(window_->StatusText(), "Written " + Path("whole.xmi"));
  QVERIFY(dialogs_->warnings.isEmpty());
}

// Each import writes "<package>.gello_model" beside the active document and compiles it in a new
// tab.
void ModelToolsTest::importsWriteTheSourceAndCompileIt_data() {
  QTest::addColumn<ActionId>("action");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QString>("expected");
  // The written file is named after the package or model the input declares, not after the input
  // file: Lab.xsd gives Lab.gello_model, and p.xmi gives GELLO_Model.gello_model.
  QTest::newRow("XML Schema") << ActionId::ImportModel << "Lab.xsd" << "Lab.gello_model" << "class Sample";
  // The upper-case extension checks that the compiled-model kind is recognised in any case.
  QTest::newRow("compiled model, any case") << ActionId::ImportModel << "P.MODEL" << "P.gello_model"
                                            << "class Dose extends Base";
  QTest::newRow("XMI") << ActionId::ImportXMI << "p.xmi" << "GELLO_Model.gello_model" << "class Dose extends Base";
}

void ModelToolsTest::importsWriteTheSourceAndCompileIt() {
  QFETCH(ActionId, action);
  QFETCH(QString, file);
  QFETCH(QString, written);
  QFETCH(QString, expected);
  OpenPackage(QString());  // writes P.model
  Write("Lab.xsd", kSchema);
  // Renamed so that the import must accept ".MODEL".
  QVERIFY(QFile::rename(Path("P.model"), Path("P.MODEL")));
  // Builds the XMI input for the XMI row: the compiled model is imported with an explicit kind,
  // and its package is exported to p.xmi.
  gello::TGelloSession session;
  const gello::TImportedModel model = session.ImportModelAs(Path("P.MODEL").toStdString(), ".model");
  gello::TGelloSession::ExportModel(*model.package, "xmi", Path("p.xmi").toStdString());
  dialogs_->openFileNames = {Path(file)};
  window_->RunAction(action);
  QVERIFY2(dialogs_->errors.isEmpty(), qPrintable(dialogs_->errors.join("\n")));
  const QString text = ReadText(Path(written));
  QVERIFY2(text.contains(expected), qPrintable(text));
  QCOMPARE(ActiveFile(), Path(written));
  // The tab holds exactly the bytes that were written, and the status below shows it was compiled.
  QCOMPARE(window_->ActiveDocument()->TextBytes(), text.toStdString());
  QCOMPARE(window_->StatusText(), QString(kValid));  // compiled on opening
}

void ModelToolsTest::failedImportsShowTheMessageAndWriteNothing_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");
  // A message may hold %1, which the test fills with the temporary folder's path. An empty message
  // checks only that one error was shown.
  QTest::newRow("unusable names") << "Lab.xsd"
                                      << QByteArray(kSchema).replace("xs:double", "9Volume")
                                      << "Lab.xsd gives names that GELLO cannot use: 9Volume";
  QTest::newRow("broken model file") << "Lab.model" << QByteArray("<GELLO kind=\"Package\"><members>") << "";
  QTest::newRow("unwritable target") << "Lab.xsd" << QByteArray(kSchema)
                                     << "Cannot create file \"" + QDir::cleanPath("%1/Lab.gello_model") + "\"";
}

void ModelToolsTest::failedImportsShowTheMessageAndWriteNothing() {
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  OpenPackage(QString());
  Write(file, content);
  // The target's name taken by a folder: the file cannot be written.
  const bool blocked = message.startsWith("Cannot create");
  // Creating the folder before the import makes the target's name unusable for a file.
  if (blocked) QVERIFY(QDir(dir_->path()).mkdir("Lab.gello_model"));
  dialogs_->openFileNames = {Path(file)};
  // ImportModel serves every row, the .model file included.
  window_->RunAction(ActionId::ImportModel);
  QCOMPARE(dialogs_->errors.size(), 1);
  if (!message.isEmpty()) QCOMPARE(dialogs_->errors.first(), message.arg(dir_->path()));
  // A folder with the target's name exists only in the blocked row, where the test created it, and
  // no row may leave a file there.
  QCOMPARE(QFileInfo(Path("Lab.gello_model")).isDir(), blocked);
  QVERIFY(!QFileInfo(Path("Lab.gello_model")).isFile());
  // No tab was opened for a failed import.
  QCOMPARE(window_->Documents().size(), 1);
}

void ModelToolsTest::modelEditorEditsAndSavesTheSelectedPackage() {
  // Opened from the focused package, the editor shows that package.
  OpenPackage("P");
  window_->RunAction(ActionId::EditModel);
  ide::TfrmGelloModel& editor = Editor();
  QVERIFY(editor.isVisible());
  QCOMPARE(editor.windowTitle(), QString("Edit or Create GELLO Model"));
  // In this mode only Save is offered; the Load test uses the editor opened without a package,
  // where Load and New are triggered.
  QVERIFY(!editor.LoadAction()->isVisible() && !editor.NewAction()->isVisible() && editor.SaveAction()->isVisible());
  QCOMPARE(editor.findChild<QLineEdit*>("edLibraryName")->text(), QString("P"));
  QCOMPARE(Column(TTableId::Classes, 0), (QStringList{"Base", "Dose"}));
  QCOMPARE(Column(TTableId::Members, 0), QStringList{"code"});  // the first class is current

  // The second class: its edits, its members and the parameters of its method.
  QTableView* classes = editor.Grid(TTableId::Classes);
  // Choosing Dose refreshes the ancestor field and the member grid.
  classes->setCurrentIndex(GridModel(TTableId::Classes).index(1, 0));
  auto* ancestor = editor.findChild<QLineEdit*>("edAncestor");
  QCOMPARE(ancestor->text(), QString("Base"));
  QCOMPARE(Column(TTableId::Members, 0), (QStringList{"amount", "scaled"}));
  QCOMPARE(Column(TTableId::Members, 2), (QStringList{"Y", "N"}));
  // Selecting row 1 (scaled) fills the parameter grid with that method's parameters.
  editor.Grid(TTableId::Members)->setCurrentIndex(GridModel(TTableId::Members).index(1, 0));
  QCOMPARE(Column(TTableId::Params, 0), QStringList{"factor"});

  // A cell too long for its field is refused with a message and keeps its value.
  QVERIFY(!GridModel(TTableId::Members).setData(GridModel(TTableId::Members).index(0, 0), QString(101, 'x')));
  QCOMPARE(dialogs_->errors.size(), 1);
  QVERIFY(dialogs_->errors.first().startsWith("MEMBERS.Name holds at most 100 characters"));
  QCOMPARE(Column(TTableId::Members, 0), (QStringList{"amount", "scaled"}));

  // Edit the class: a new ancestor found nowhere, a renamed attribute, a new attribute.
  ancestor->setText("Event");
  // setText alone does not emit editingFinished, so the signal is emitted by hand to commit the
  // new ancestor.
  emit ancestor->editingFinished();
  QVERIFY(GridModel(TTableId::Members).setData(GridModel(TTableId::Members).index(0, 0), "dose"));
  // AddRow, on the editor's own grid model, returns the index of the new row, which the next two
  // edits fill with a name and a type.
  const int added = editor.GridModel(TTableId::Members)->AddRow();
  QVERIFY(GridModel(TTableId::Members).setData(GridModel(TTableId::Members).index(added, 0), "route"));
  QVERIFY(GridModel(TTableId::Members).setData(GridModel(TTableId::Members).index(added, 1), "String"));

  // The save dialog proposes "<library>.gello_model"; the scripted name overrides it.
  dialogs_->saveFileNames = {Path("Edited.gello_model")};
  editor.SaveAction()->trigger();
  QCOMPARE(dialogs_->fileRequests.last().initialFile, QString("P.gello_model"));
  // Still the one error from the refused cell, so saving added none.
  QCOMPARE(dialogs_->errors.size(), 1);
  const QString saved = ReadText(Path("Edited.gello_model"));
  // The saved source uses "name: Type" and CRLF line ends, and it declares the new ancestor Event
  // as a class of its own.
  QVERIFY2(saved.contains("class Dose extends Event") && saved.contains("dose: Real") &&
               saved.contains("route: String") && saved.contains("scaled(factor: Real): Real") &&
               saved.contains("class Event\r\n"),
           qPrintable(saved));
  editor.close();
  // Reopened with compilation, the saved source compiles, Event included.
  window_->OpenFile(Path("Edited.gello_model"), true);
  QCOMPARE(window_->StatusText(), QString(kValid));
}

void ModelToolsTest::modelEditorLoadKeepsTheTablesWhenAFileFails() {
  ide::TfrmGelloModel& editor = Editor();
  Write("Clinic.gello_model", "package Clinic class Ward beds : Integer endpackage\n");
  Write("Broken.gello_model", "package Broken class A x : Nowhere endpackage\n");
  // Queued for two separate loads, taken from the front in order.
  dialogs_->openFileNames = {Path("Clinic.gello_model"), Path("Broken.gello_model")};
  editor.LoadAction()->trigger();
  QCOMPARE(dialogs_->fileRequests.last().filter,
           QString("Gello Model Classes|*.gello_model|Gello Compiled Models|*.model|MIF files|*.mif;*.coremif|"
                   "XML Schema files|*.xsd"));
  QCOMPARE(Column(TTableId::Classes, 0), QStringList{"Ward"});
  // The second load takes Broken.gello_model, which fails to compile: one error is shown, and the
  // tables and library name stay those of Clinic.
  editor.LoadAction()->trigger();
  QCOMPARE(dialogs_->errors.size(), 1);
  QVERIFY2(dialogs_->errors.first().startsWith("Broken.gello_model does not compile: Error: line 1"),
           qPrintable(dialogs_->errors.first()));
  QCOMPARE(Column(TTableId::Classes, 0), QStringList{"Ward"});
  QCOMPARE(editor.Tables().libraryName, std::string("Clinic"));

  // Saved as a compiled model and loaded again, the kind proposes ".model"; New empties the tables.
  dialogs_->saveFileNames = {Path("Clinic.model")};
  editor.SaveAction()->trigger();
  dialogs_->openFileNames = {Path("Clinic.model")};
  editor.LoadAction()->trigger();
  QCOMPARE(Column(TTableId::Members, 0), QStringList{"beds"});
  // An empty list makes the save dialog return "", so only the proposed name is checked: after a
  // .model load it is "Clinic.model".
  dialogs_->saveFileNames = {};
  editor.SaveAction()->trigger();
  QCOMPARE(dialogs_->fileRequests.last().initialFile, QString("Clinic.model"));
  editor.NewAction()->trigger();
  QVERIFY(Column(TTableId::Classes, 0).isEmpty());
  QCOMPARE(editor.findChild<QLineEdit*>("edLibraryName")->text(), QString());
  // Neither the cancelled save nor New showed an error, so only Broken's error remains.
  QCOMPARE(dialogs_->errors.size(), 1);
}

QTEST_MAIN(ModelToolsTest)
#include "ModelToolsTest.moc"
