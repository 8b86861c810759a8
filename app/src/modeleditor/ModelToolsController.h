// ModelToolsController: the Tools actions on models: the model editor on the selected package, the exports of a package or of the document's model, and the imports that write and compile a model source.
#pragma once

#include "gello/model/Interfaces.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace ide {

class TfrmGelloModel;
class TGELLO_IDE;

// Handles Model Editor, Export Model, Export As JSON, Export Factory to Clipboard, Export as
// Delphi, Export as XMI, Import Model and Import from XMI. The actions on a package take the
// focused Model Explorer node, and warn when it is no package. Files go into the folder of the
// active document (the current folder for a document without a file), each written whole or not
// at all; the status line names what was written.
//
// Ownership: the model editor is a Qt child of the window, made here once and observed.
class ModelToolsController : public QObject {
  Q_OBJECT

public:
  static constexpr const char* kNoPackageText = "please select a model from the Model explorer";
  static constexpr const char* kEditorWarningTitle = "Gello Model Editor";
  static constexpr const char* kExportWarningTitle = "Export Gello Model";

  explicit ModelToolsController(TGELLO_IDE& window);

  TfrmGelloModel* ModelEditor() const;
  // The package of the focused Model Explorer node, or none.
  util::Ref<gello::IRTTIPackage> SelectedPackage() const;

private:
  void InstallActionHandlers();
  // The selected package; without one the warning with `title`, and none.
  util::Ref<gello::IRTTIPackage> RequirePackage(const char* title) const;
  // The folder the actions write into.
  std::string Folder() const;
  // Shows a written file in a tab: a tab that holds it already and has no changes rereads it.
  void OpenWritten(const std::string& file, bool compile);
  void Written(const std::string& file);

  void OnEditModel();
  void OnExportModel();
  void OnExportAsJSON();
  void OnExportFactory();
  void OnExportDelphi();
  void OnExportAsXMI();
  void OnImportModel();
  void OnImportXMI();
  void Import(const QString& file, const std::string& readerExtension);

  TGELLO_IDE& window_;
  QPointer<TfrmGelloModel> editor_;
};

}  // namespace ide
