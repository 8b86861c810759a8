// Actions: the main window's actions, menus and toolbars as tables.
#pragma once

#include <span>

namespace ide {

// Every action of the main window, in table order.
// clang-format off
enum class ActionId {
  New, Open, Save, SaveAs, Close, Exit,
  Undo, Redo, Cut, Copy, Paste, Delete,
  Find, Replace,
  Settings, Help,
  Compile, BuildAll, Execute, SetModel, ReadTestData, OpenFileAtCursor,
  ToJSON, ViewData, ViewResult,
  EditModel, ImportModel, ImportXMI, ExportModel, ExportAsJSON, ExportAsXMI, ExportDelphi,
  ExportFactoryToClipboard, ImportArchetype,
};
// clang-format on
constexpr int kActionCount = static_cast<int>(ActionId::ImportArchetype) + 1;

// What an action needs before it is enabled (besides a handler: an action without one is
// disabled, so actions whose behaviour is not attached yet stay inert).
enum class ActionNeeds {
  Nothing,
  Document,       // an active document tab
  FocusedEditor,  // a document editor with the keyboard focus
  DelphiExport,   // the Delphi-export switch of the command line
  ModelNode,      // a focused node in the Model Explorer
};

struct ActionSpec {
  ActionId id;
  const char* objectName;  // the action's name, e.g. "actCompile"
  const char* caption;     // "&" marks the access key
  const char* shortcut;    // QKeySequence text, empty for none
  int standardIcon;        // a QStyle::StandardPixmap, or -1
  const char* themeIcon;   // freedesktop icon name tried first, empty for none
  ActionNeeds needs;
};

// Indexed by ActionId.
std::span<const ActionSpec> ActionTable();
const ActionSpec& SpecOf(ActionId id);

// A menu or toolbar entry: an action, or a separator.
struct BarEntry {
  bool separator;
  ActionId action;
};

struct BarSpec {
  const char* caption;  // menu caption or toolbar title
  const char* objectName;
  std::span<const BarEntry> entries;
};

std::span<const BarSpec> MenuTable();
std::span<const BarSpec> ToolBarTable();
// The pop-up of the document tabs and the one of the Data Explorer.
std::span<const BarEntry> TabPopupEntries();
std::span<const BarEntry> DataExplorerPopupEntries();

}  // namespace ide
