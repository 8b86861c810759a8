// MemoTabSheet: one document tab, TMemoTabSheet: its editor, its file name, its compiler session and run state.
#pragma once

#include "gello/runtime/ValueInterfaces.h"
#include "gello/session/Session.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class QsciScintilla;

namespace ide {

// What a document keeps between compiles and runs; the compiled program is the session's.
struct DocumentRunState {
  util::Ref<gello::IRTTIData> shownData;               // shown in the Data Explorer, or none
  util::Ref<gello::IRTTIClassInstance> result;         // the results tuple of the last run, or none
  util::Ref<gello::IOCLAny> data;                      // the test data read, or none
  QString testDataFile;                                // empty when none was chosen
};

// The tab owns its editor (Qt parent) and its compiler session (the document's one compiler,
// created with the tab). The file name is the full path, empty for a new document.
class TMemoTabSheet : public QWidget {
  Q_OBJECT

public:
  static constexpr const char* kNewFileCaption = "New file";

  explicit TMemoTabSheet(const QString& fileName, QWidget* parent = nullptr);
  ~TMemoTabSheet() override;

  gello::TGelloSession& Session() const { return *session_; }
  DocumentRunState& RunState() { return runState_; }

  QsciScintilla* Editor() const { return editor_; }
  const QString& FileName() const { return fileName_; }
  void SetFileName(const QString& fileName);
  // The file name without its folder, or "New file".
  QString Caption() const;

  bool IsModified() const;
  // Sets the editor's text (8-bit bytes, shown as Latin-1) as the unmodified state.
  void LoadText(const std::string& bytes);
  // The editor's text as the 8-bit bytes it stands for.
  std::string TextBytes() const;
  // Writes the text to the file name through a temporary file and clears the modified mark.
  // Throws util::Exception when the file cannot be written (the old file then stays as it was).
  void Save();

signals:
  void CaptionChanged();

private:
  QString fileName_;
  QsciScintilla* editor_;  // owned by this tab (Qt parent)
  std::unique_ptr<gello::TGelloSession> session_;
  DocumentRunState runState_;
};

// The document editor's settings: line numbers, right margin, the highlighter by file extension
// (".pas" files get the Pascal one, everything else GELLO), indentation, the typing aid.
void ConfigureDocumentEditor(QsciScintilla& editor, const QString& fileName);

// Reads a document file's bytes; throws util::Exception when it cannot be read.
std::string ReadDocumentFile(const QString& fileName);

}  // namespace ide
