// MemoTabSheet: a document tab's editor set-up, loading and atomic saving.
#include "editor/MemoTabSheet.h"

#include "editor/GelloLexer.h"
#include "editor/TypingAid.h"
#include "shell/LocalPath.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <QFileInfo>
#include <QFont>
#include <QVBoxLayout>

namespace ide {

namespace {

// Margin 0 shows the line numbers.
constexpr int kLineNumberMargin = 0;
constexpr int kRightMarginColumn = 80;
constexpr int kTabWidth = 2;
// The dwell time is in milliseconds: the editor reports a mouse dwell after the pointer has rested
// for one second.
constexpr int kTokenHintDelayMs = 1000;

QFont EditorFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QsciLexer* HighlighterFor(const QString& fileName, QsciScintilla& editor) {
  // The suffix test ignores case, so "Unit1.PAS" gets the Pascal lexer, while "a.txt" or a new
  // document with no name gets GELLO. The lexer is a Qt child of the editor.
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("pas"), Qt::CaseInsensitive) == 0) {
    auto* pascal = new QsciLexerPascal(&editor);
    // The Pascal lexer is given the editor font explicitly; GelloLexer supplies the same font
    // through its defaultFont.
    pascal->setDefaultFont(EditorFont());
    pascal->setFont(EditorFont());
    return pascal;
  }
  return new GelloLexer(&editor);
}

// Ctrl+Del belongs to the window's Delete action, not to the editor's delete-word command.
void FreeDeleteShortcut(QsciScintilla& editor) {
  // The command bound to Ctrl+Del is found and its key is cleared with 0. If no command is bound
  // to it, nothing changes.
  if (QsciCommand* command = editor.standardCommands()->boundTo((Qt::CTRL | Qt::Key_Delete).toCombined()))
    command->setKey(0);
}

}  // namespace

std::string ReadDocumentFile(const QString& fileName) {
  auto bytes = util::ReadWholeFile(LocalPath(fileName));
  // The error message shows the local path, which is the form that was opened.
  if (!bytes) throw util::Exception("Cannot open file \"" + LocalPath(fileName) + "\"");
  return std::move(*bytes);
}

void ConfigureDocumentEditor(QsciScintilla& editor, const QString& fileName) {
  // Text is handled as 8-bit bytes, which pairs with the Latin-1 conversions in LoadText and
  // TextBytes so that each byte maps to one character.
  editor.setUtf8(false);
  editor.setLexer(HighlighterFor(fileName, editor));
  editor.setMarginsFont(EditorFont());
  editor.setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
  // The margin is sized to the width of "00000", enough for five-digit line numbers.
  editor.setMarginWidth(kLineNumberMargin, QStringLiteral("00000"));
  editor.setMarginLineNumbers(kLineNumberMargin, true);
  editor.setEdgeMode(QsciScintilla::EdgeLine);
  editor.setEdgeColumn(kRightMarginColumn);
  editor.setEdgeColor(QColor(0xC0, 0xC0, 0xC0));
  editor.setTabWidth(kTabWidth);
  editor.setIndentationsUseTabs(false);
  editor.setAutoIndent(true);
  // Tab indents and Backspace unindents by the two-space tab width, and no tab characters are
  // inserted.
  editor.setTabIndents(true);
  editor.setBackspaceUnindents(true);
  editor.setBraceMatching(QsciScintilla::SloppyBraceMatch);
  editor.SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, kTokenHintDelayMs);
  // The horizontal scroll bar follows the longest line shown instead of a fixed width.
  editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
  editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
  FreeDeleteShortcut(editor);
  // The typing aid is a Qt child of the editor, which deletes it.
  new TypingAid(&editor);  // owned by the editor
}

TMemoTabSheet::TMemoTabSheet(const QString& fileName, QWidget* parent)
    : QWidget(parent),
      fileName_(fileName),
      editor_(new QsciScintilla(this)),
      session_(std::make_unique<gello::TGelloSession>()) {
  editor_->setObjectName(QStringLiteral("editor"));
  ConfigureDocumentEditor(*editor_, fileName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  // Focusing the tab, for example when it is selected, puts the keyboard focus in its editor.
  setFocusProxy(editor_);
}

TMemoTabSheet::~TMemoTabSheet() = default;

void TMemoTabSheet::SetFileName(const QString& fileName) {
  // The signal is emitted even when the name is unchanged.
  fileName_ = fileName;
  emit CaptionChanged();
}

QString TMemoTabSheet::Caption() const {
  // An empty file name marks a new document.
  return fileName_.isEmpty() ? QString::fromLatin1(kNewFileCaption) : QFileInfo(fileName_).fileName();
}

bool TMemoTabSheet::IsModified() const { return editor_->isModified(); }

void TMemoTabSheet::LoadText(const std::string& bytes) {
  editor_->setText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Clearing the undo history stops Undo from removing the loaded text. The modified mark is
  // cleared after setText, which itself modifies the document.
  editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  editor_->setModified(false);
}

// QString::toLatin1 turns any character above U+00FF into '?'.
std::string TMemoTabSheet::TextBytes() const { return editor_->text().toLatin1().toStdString(); }

void TMemoTabSheet::Save() {
  const std::string path = LocalPath(fileName_);
  // The modified mark is cleared only after a successful write. On failure the exception leaves
  // the mark set.
  if (!util::WriteFileAtomically(path, TextBytes())) throw util::Exception("Cannot create file \"" + path + "\"");
  editor_->setModified(false);
}

}  // namespace ide
