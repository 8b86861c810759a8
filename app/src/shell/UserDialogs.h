// UserDialogs: every question, message and file dialog the IDE puts to its user, behind one
// interface so that tests can answer them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

namespace ide {

enum class Answer { Yes, No, All, Cancel };

// A file dialog: its filter in the "description|patterns|description|patterns" form (patterns
// separated by ';'), the extension added to a typed name without one, and the initial file.
struct FileDialogRequest {
  QString title;
  QString filter;
  QString defaultExtension;
  QString initialFile;
};

class UserDialogs {
public:
  virtual ~UserDialogs() = default;

  // A question with the given choices (in button order); closing the box answers Cancel.
  virtual Answer Ask(QWidget* parent, const QString& title, const QString& text, const QList<Answer>& choices) = 0;
  virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
  // A message with the warning icon.
  virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;
  // The box of the exception handler: the exception's message.
  virtual void ShowError(QWidget* parent, const QString& message) = 0;
  // The chosen file, or an empty text when the user cancels.
  virtual QString OpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual QString SaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  // The chosen folder, or an empty text when the user cancels.
  virtual QString ExistingFolder(QWidget* parent, const QString& start) = 0;
  // Opens a document (the help page) in the user's browser; answers whether that worked.
  virtual bool OpenUrl(const QUrl& url) = 0;
};

// The dialogs as the user sees them: message boxes, Qt file dialogs, the desktop's browser.
class QtUserDialogs : public UserDialogs {
public:
  Answer Ask(QWidget* parent, const QString& title, const QString& text, const QList<Answer>& choices) override;
  void Inform(QWidget* parent, const QString& title, const QString& text) override;
  void Warn(QWidget* parent, const QString& title, const QString& text) override;
  void ShowError(QWidget* parent, const QString& message) override;
  QString OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString ExistingFolder(QWidget* parent, const QString& start) override;
  bool OpenUrl(const QUrl& url) override;
};

// Qt name filters ("description (patterns)") from the "description|patterns|..." form.
QStringList NameFiltersFromPipeText(const QString& filter);

}  // namespace ide
