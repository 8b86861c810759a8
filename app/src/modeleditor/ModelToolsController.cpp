// ModelToolsController: the handlers of the Tools actions on models and the files they write.
#include "modeleditor/ModelToolsController.h"

#include "editor/MemoTabSheet.h"
#include "explorers/ExplorersController.h"
#include "gello/modeledit/ModelActions.h"
#include "gello/session/Session.h"
#include "modeleditor/ModelEditorWindow.h"
#include "shell/LocalPath.h"
#include "shell/MainWindow.h"
#include "shell/SettingsController.h"
#include "shell/UserDialogs.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace ide {

namespace me = gello::modeledit;

// The editor is made once with the window's dialogs and as the window's Qt child. `editor_` is a
// QPointer, so it turns null if Qt deletes the editor first.
ModelToolsController::ModelToolsController(TGELLO_IDE& window)
    : window_(window), editor_(new TfrmGelloModel(window.Dialogs(), &window)) {
  InstallActionHandlers();
}

TfrmGelloModel* ModelToolsController::ModelEditor() const { return editor_; }

void ModelToolsController::InstallActionHandlers() {
  using A = ActionId;
  using Handler = void (ModelToolsController::*)();
  // Each action id is paired with the member function that handles it. The loop below wraps each
  // pair in a lambda that captures `this`.
  const std::pair<ActionId, Handler> handlers[] = {
      {A::EditModel, &ModelToolsController::OnEditModel},
      {A::ExportModel, &ModelToolsController::OnExportModel},
      {A::ExportAsJSON, &ModelToolsController::OnExportAsJSON},
      {A::ExportFactoryToClipboard, &ModelToolsController::OnExportFactory},
      {A::ExportDelphi, &ModelToolsController::OnExportDelphi},
      {A::ExportAsXMI, &ModelToolsController::OnExportAsXMI},
      {A::ImportModel, &ModelToolsController::OnImportModel},
      {A::ImportXMI, &ModelToolsController::OnImportXMI},
  };
  for (auto [id, handler] : handlers) window_.SetActionHandler(id, [this, handler] { (this->*handler)(); });
  // Export Model shows the same hint as a tooltip and on the status line.
  const QString hint = QStringLiteral("Export this package so can be loaded as a model");
  window_.Action(ActionId::ExportModel)->setToolTip(hint);
  window_.Action(ActionId::ExportModel)->setStatusTip(hint);
}

util::Ref<gello::IRTTIPackage> ModelToolsController::SelectedPackage() const {
  // Query answers null when the focused Model Explorer element is not a package, or when nothing
  // is focused.
  return util::Query<gello::IRTTIPackage>(window_.ExplorersControl().FocusedModelElement().get());
}

util::Ref<gello::IRTTIPackage> ModelToolsController::RequirePackage(const char* title) const {
  util::Ref<gello::IRTTIPackage> package = SelectedPackage();
  // The warning is shown but null is still returned, so every caller must check the result before
  // using it.
  if (!package) window_.Dialogs().Warn(&window_, QString::fromLatin1(title), QString::fromLatin1(kNoPackageText));
  return package;
}

std::string ModelToolsController::Folder() const {
  TMemoTabSheet* document = window_.ActiveDocument();
  // Without an active document, ActionFolder gets an empty path.
  return me::ActionFolder(document ? LocalPath(document->FileName()) : std::string());
}

void ModelToolsController::Written(const std::string& file) {
  window_.SetStatusText(QStringLiteral("Written ") + FromLocalPath(file));
}

void ModelToolsController::OpenWritten(const std::string& file, bool compile) {
  // The written path is made absolute and cleaned so it can be compared with the file names of the
  // open tabs. The comparison ignores case.
  const QString path = QDir::cleanPath(QFileInfo(FromLocalPath(file)).absoluteFilePath());
  for (TMemoTabSheet* document : window_.Documents()) {
    if (document->FileName().compare(path, Qt::CaseInsensitive) != 0) continue;
    // An unmodified tab rereads the new contents. A modified tab keeps the user's edits and is
    // only brought forward.
    if (!document->IsModified()) document->LoadText(ReadDocumentFile(path));
    window_.ActivateDocument(document);
    // The tab is activated before compiling so that Compile works on this document.
    if (compile) window_.RunAction(ActionId::Compile);
    return;
  }
  // If no tab holds the file, it opens in a new tab, and `compile` is passed on.
  window_.OpenFile(path, compile);
}

// ---- the model editor and the exports of a package ----------------------------------------------

void ModelToolsController::OnEditModel() {
  util::Ref<gello::IRTTIPackage> package = RequirePackage(kEditorWarningTitle);
  if (!package) return;
  // The search path is set before Load, because Load compiles the model sources with the editor's
  // session.
  editor_->SetSearchPath(window_.SettingsControl().SearchPath());
  editor_->Load(*package);
  // Opened from here, the editor hides Load and New and keeps Save. It is application modal, but
  // `show` does not block, so this handler returns at once.
  editor_->SetOpenedFromMainWindow(true);
  editor_->setWindowModality(Qt::ApplicationModal);
  editor_->show();
  editor_->raise();
}

void ModelToolsController::OnExportModel() {
  // The .gello export is written and named on the status line, but it is not opened in a tab.
  if (util::Ref<gello::IRTTIPackage> package = RequirePackage(kExportWarningTitle))
    Written(me::ExportPackageFile(*package, "gello", Folder()));
}

void ModelToolsController::OnExportAsJSON() {
  util::Ref<gello::IRTTIPackage> package = RequirePackage(kExportWarningTitle);
  if (!package) return;
  const std::string file = me::ExportPackageFile(*package, "json", Folder());
  Written(file);
  // The JSON file is shown in a tab without compiling.
  OpenWritten(file, false);
}

void ModelToolsController::OnExportFactory() {
  util::Ref<gello::IRTTIPackage> package = RequirePackage(kExportWarningTitle);
  if (!package) return;
  // The factory text goes only to the clipboard; no file is written.
  QGuiApplication::clipboard()->setText(QString::fromLatin1(package->FactoryText()));
  window_.SetStatusText(QStringLiteral("The factory of ") + QString::fromLatin1(package->GetName()) +
                        QStringLiteral(" is on the clipboard"));
}

// A unit whose file exists is replaced only when the user answers Yes; a new one is written.
void ModelToolsController::OnExportDelphi() {
  util::Ref<gello::IRTTIPackage> package = RequirePackage(kExportWarningTitle);
  if (!package) return;
  for (const me::TDelphiUnit& unit : me::DelphiUnitsOf(*package, Folder())) {
    // A unit whose file exists is skipped unless the answer is Yes, so No and a closed dialog both
    // leave that file untouched. The loop then goes on with the next unit.
    if (util::FileExists(unit.file) &&
        window_.Dialogs().Ask(&window_, QString::fromLatin1(me::kOverwriteUnitTitle),
                              QString::fromLatin1(unit.overwriteQuestion), {Answer::Yes, Answer::No}) != Answer::Yes)
      continue;
    me::WriteDelphiUnit(unit, *package);
    Written(unit.file);
    OpenWritten(unit.file, false);
  }
}

void ModelToolsController::OnExportAsXMI() {
  TMemoTabSheet* document = window_.ActiveDocument();
  // XMI export works on the model that the active document's session compiled, not on the selected
  // package. With no active document, or no compiled model, it raises instead of asking for a
  // file.
  util::Ref<gello::IRTTIGlobals> model = document ? document->Session().Globals() : nullptr;
  if (!model) throw util::Exception("the document has no compiled model: compile it first");
  const QString file = window_.Dialogs().SaveFileName(
      &window_, {QStringLiteral("Export as XMI"), QString::fromLatin1(me::kExportXMIFilter),
                 QString::fromLatin1(me::kExportXMIExtension), FromLocalPath(Folder())});
  // An empty name means the dialog was cancelled, and nothing is written.
  if (file.isEmpty()) return;
  gello::TGelloSession::ExportModel(*model, "xmi", LocalPath(file));
  Written(LocalPath(file));
}

// ---- imports ------------------------------------------------------------------------------------

void ModelToolsController::Import(const QString& file, const std::string& readerExtension) {
  // Each import uses a fresh session built with the current settings' search path, so a change
  // made in Settings applies to the next import.
  gello::TGelloSession session({.searchPath = window_.SettingsControl().SearchPath()});
  const std::string written = me::ImportModelAsSource(session, LocalPath(file), readerExtension, Folder());
  Written(written);
  // The written source is opened and compiled, unlike the exports, which never compile.
  OpenWritten(written, true);
}

void ModelToolsController::OnImportModel() {
  const QString file = window_.Dialogs().OpenFileName(
      &window_, {QStringLiteral("Import Model"), QString::fromLatin1(me::kImportModelFilter),
                 QString::fromLatin1(me::kImportModelExtension), {}});
  // The reader is chosen from the chosen file's name by ImportReaderExtension.
  if (!file.isEmpty()) Import(file, me::ImportReaderExtension(LocalPath(file)));
}

void ModelToolsController::OnImportXMI() {
  const QString file = window_.Dialogs().OpenFileName(
      &window_, {QStringLiteral("Import from XMI"), QString::fromLatin1(me::kImportXMIFilter),
                 QString::fromLatin1(me::kImportXMIExtension), {}});
  // The XMI reader is used whatever extension the chosen file has.
  if (!file.isEmpty()) Import(file, ".xmi");
}

}  // namespace ide
