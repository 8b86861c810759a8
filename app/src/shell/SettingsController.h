// SettingsController: the settings feature: the lasting settings, their file and the Compiler Settings dialog.
#pragma once

#include "shell/SettingsFile.h"

#include <QObject>
#include <QPointer>

#include <string>

namespace ide {

class TCompilerSettingsDialog;
class TGELLO_IDE;

// Reads the settings when created and handles the Compiler Settings action: OK in the dialog
// takes the edited search path and date of runs and writes the file. The window owns the controller and
// outlives it; the dialog is a Qt child of the window, created once and reused.
class SettingsController : public QObject {
  Q_OBJECT

public:
  SettingsController(TGELLO_IDE& window, SettingsFile file);

  const std::string& SearchPath() const { return settings_.searchPath; }
  const std::string& DefaultModel() const { return settings_.defaultModel; }
  const std::string& Today() const { return settings_.today; }
  void SetSearchPath(std::string searchPath) { settings_.searchPath = std::move(searchPath); }
  void SetDefaultModel(std::string defaultModel) { settings_.defaultModel = std::move(defaultModel); }
  // Writes both settings to the file; throws util::Exception when it cannot be written.
  void Write() const;

  TCompilerSettingsDialog* Dialog() const;

private:
  void OnSettings();

  SettingsFile file_;
  Settings settings_;
  QPointer<TCompilerSettingsDialog> dialog_;  // owned by the window (Qt parent)
};

}  // namespace ide
