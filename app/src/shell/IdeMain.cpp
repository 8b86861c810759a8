// IdeMain: application set-up, the main window's start-up and the screenshot option.
#include "shell/IdeMain.h"

#include "build/BuildController.h"
#include "modeleditor/ModelEditorWindow.h"
#include "modeleditor/ModelToolsController.h"
#include "shell/MainWindow.h"
#include "shell/SettingsFile.h"
#include "shell/UserDialogs.h"
#include "util/Files.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace ide {

namespace {

constexpr const char* kScreenshotOption = "--screenshot";
constexpr const char* kRunOption = "--run-with";
constexpr const char* kModelEditorOption = "--model-editor";
constexpr int kScreenshotDelayMs = 1500;
constexpr const char* kHelpFileName = "gello-quickref.html";

// Removes "OPTION FILE" from the arguments; answers FILE, or an empty text.
QString TakeFileOption(QStringList& arguments, const char* option) {
  const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
  if (at < 0 || at + 1 >= arguments.size()) return QString();
  const QString file = arguments.at(at + 1);
  arguments.remove(at, 2);
  return file;
}

void ScheduleScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    const bool saved = window.grab().save(file, "PNG");
    if (!saved) std::fprintf(stderr, "gello-ide: cannot write %s\n", file.toLocal8Bit().constData());
    QApplication::exit(saved ? 0 : 1);
  });
}

}  // namespace

int RunIde(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("gello-ide"));
  QApplication::setApplicationDisplayName(QString::fromLatin1(TGELLO_IDE::kCaption));

  QStringList arguments = QApplication::arguments().mid(1);
  const QString screenshot = TakeFileOption(arguments, kScreenshotOption);
  const QString testData = TakeFileOption(arguments, kRunOption);
  const QString modelFile = TakeFileOption(arguments, kModelEditorOption);
  const QString programDir = QString::fromLocal8Bit(util::ExecutableDir().c_str());
  TGELLO_IDE window(SettingsFile::BesideProgram(), programDir + QString::fromLatin1(kHelpFileName),
                    std::make_unique<QtUserDialogs>());
  window.show();
  window.ProcessCommandLine(arguments);
  // "--run-with DATA": the opened document (compiled on opening) runs on the test data DATA.
  if (!testData.isEmpty() && window.Guarded([&] { window.BuildControl().UseTestData(testData); }))
    window.RunAction(ActionId::Execute);
  // "--model-editor MODEL": the model editor shows the model file MODEL (and is the picture).
  QWidget* shown = &window;
  TfrmGelloModel* editor = window.ModelToolsControl().ModelEditor();
  if (!modelFile.isEmpty() && window.Guarded([&] { editor->LoadFile(modelFile); })) {
    editor->show();
    shown = editor;
  }
  if (!screenshot.isEmpty()) ScheduleScreenshot(*shown, screenshot);
  return QApplication::exec();
}

}  // namespace ide
