// UserDialogs: the message boxes, file dialogs and browser hand-off the user sees.
#include "shell/UserDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <utility>

namespace ide {

namespace {

// One table drives both directions of the mapping between answers and message-box buttons.
constexpr std::pair<Answer, QMessageBox::StandardButton> kButtons[] = {
    {Answer::Yes, QMessageBox::Yes},
    {Answer::No, QMessageBox::No},
    {Answer::All, QMessageBox::YesToAll},
    {Answer::Cancel, QMessageBox::Cancel},
};

QMessageBox::StandardButton ButtonOf(Answer answer) {
  for (auto [a, b] : kButtons)
    if (a == answer) return b;
  // An answer missing from the table maps to Cancel.
  return QMessageBox::Cancel;
}

Answer AnswerOf(int button) {
  for (auto [a, b] : kButtons)
    if (b == button) return a;
  // Any button not in the table, such as QMessageBox::NoButton, is read as Cancel.
  return Answer::Cancel;
}

// A dialog set up from the request; the name filters show only their descriptions, exactly as
// given, while the patterns still filter.
void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(request.title);
  dialog.setNameFilters(NameFiltersFromPipeText(request.filter));
  // With the details hidden, the user sees only the description of each filter, while the patterns
  // in parentheses still filter the files.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setDefaultSuffix(request.defaultExtension);
  // An empty initial file leaves the dialog's default folder and no preselected name; otherwise
  // the path is split into the folder to open and the name to preselect.
  if (!request.initialFile.isEmpty()) {
    QFileInfo initial(request.initialFile);
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
}

QString RunFileDialog(QFileDialog& dialog) {
  // Both cancelling and accepting with no selection give an empty text, which callers read as
  // cancelled; otherwise the first selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

}  // namespace

Answer QtUserDialogs::Ask(QWidget* parent, const QString& title, const QString& text, const QList<Answer>& choices) {
  QMessageBox::StandardButtons buttons;
  // The choices are OR-ed as button flags, so a repeated choice adds no second button.
  for (Answer a : choices) buttons |= ButtonOf(a);
  return AnswerOf(QMessageBox::question(parent, title, text, buttons));
}

void QtUserDialogs::Inform(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void QtUserDialogs::Warn(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

void QtUserDialogs::ShowError(QWidget* parent, const QString& message) {
  // Error boxes carry the application's display name as their title, since the caller gives only
  // the message.
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}

QString QtUserDialogs::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile accepts only a file that already exists; the save dialog below uses AnyFile so
  // that a new name can be typed.
  dialog.setFileMode(QFileDialog::ExistingFile);
  return RunFileDialog(dialog);
}

QString QtUserDialogs::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  return RunFileDialog(dialog);
}

QString QtUserDialogs::ExistingFolder(QWidget* parent, const QString& start) {
  // An empty title leaves Qt's own caption; cancelling returns an empty text.
  return QFileDialog::getExistingDirectory(parent, QString(), start);
}

bool QtUserDialogs::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

QStringList NameFiltersFromPipeText(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Pairs are read as description then patterns; a trailing description without patterns is
  // dropped, and an empty filter gives no filters at all.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Example: "Models|*.a;*.b|All|*" gives "Models (*.a *.b)" and "All (*)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

}  // namespace ide
