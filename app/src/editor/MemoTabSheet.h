// MemoTabSheet: one document tab, TMemoTabSheet: its editor and its file name.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class QsciScintilla;

namespace ide {

// The tab owns its editor (Qt parent). The file name is the full path, empty for a new document.
class TMemoTabSheet : public QWidget {
  Q_OBJECT

public:
  static constexpr const char* kNewFileCaption = "New file";

  explicit TMemoTabSheet(const QString& fileName, QWidget* parent = nullptr);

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
};

// The document editor's settings: line numbers, right margin, the highlighter by file extension
// (".pas" files get the Pascal one, everything else GELLO), indentation, the typing aid.
void ConfigureDocumentEditor(QsciScintilla& editor, const QString& fileName);

// Reads a document file's bytes; throws util::Exception when it cannot be read.
std::string ReadDocumentFile(const QString& fileName);

}  // namespace ide
