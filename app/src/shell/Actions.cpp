// Actions: captions, shortcuts and icons of the main window's actions; its menus and toolbars.
#include "shell/Actions.h"

#include "util/Exception.h"

#include <QStyle>

namespace ide {

namespace {

using A = ActionId;
using N = ActionNeeds;
// Marks an action with no standard QStyle pixmap; the header documents -1 for this.
constexpr int kNoIcon = -1;

// The columns are: id, object name, caption, shortcut, standard icon, theme icon and what the
// action needs. The rows must follow ActionId order, because SpecOf indexes this array by the enum
// value. OpenFileAtCursor has no caption and appears in none of the menus, toolbars or pop-ups
// below.
constexpr ActionSpec kActions[kActionCount] = {
    {A::New, "actNew", "&New", "", QStyle::SP_FileIcon, "document-new", N::Nothing},
    {A::Open, "actOpen", "&Open", "", QStyle::SP_DialogOpenButton, "document-open", N::Nothing},
    {A::Save, "actSave", "&Save", "", QStyle::SP_DialogSaveButton, "document-save", N::Document},
    {A::SaveAs, "actSaveAs", "Save &as", "", kNoIcon, "document-save-as", N::Document},
    {A::Close, "actClose", "&Close", "", QStyle::SP_DialogCloseButton, "document-close", N::Document},
    {A::Exit, "actExit", "E&xit", "", QStyle::SP_BrowserStop, "application-exit", N::Nothing},
    {A::Undo, "actUndo", "&Undo", "", QStyle::SP_ArrowBack, "edit-undo", N::FocusedEditor},
    {A::Redo, "actRedo", "&Redo", "", QStyle::SP_ArrowForward, "edit-redo", N::FocusedEditor},
    {A::Cut, "actCut", "Cu&t", "Ctrl+X", kNoIcon, "edit-cut", N::FocusedEditor},
    {A::Copy, "actCopy", "&Copy", "Ctrl+C", kNoIcon, "edit-copy", N::FocusedEditor},
    {A::Paste, "actPaste", "&Paste", "Ctrl+V", kNoIcon, "edit-paste", N::FocusedEditor},
    {A::Delete, "actDelete", "&Delete", "Ctrl+Del", QStyle::SP_TrashIcon, "edit-delete", N::FocusedEditor},
    {A::Find, "actFind", "&Find...", "", QStyle::SP_FileDialogContentsView, "edit-find", N::Document},
    {A::Replace, "actReplace", "&Replace...", "", kNoIcon, "edit-find-replace", N::Document},
    {A::Settings, "actSettings", "Compiler &Settings", "", kNoIcon, "preferences-system", N::Nothing},
    {A::Help, "actHelp", "Gello &Help", "F1", QStyle::SP_DialogHelpButton, "help-contents", N::Nothing},
    {A::Compile, "actCompile", "&Compile", "Ctrl+F9", QStyle::SP_DialogApplyButton, "", N::Document},
    {A::BuildAll, "actBuildAll", "&Build All", "", kNoIcon, "", N::Document},
    {A::Execute, "actExecute", "Execute", "F9", QStyle::SP_MediaPlay, "media-playback-start", N::Document},
    {A::SetModel, "actSetModel", "Default Model", "", QStyle::SP_DriveHDIcon, "", N::Nothing},
    {A::ReadTestData, "actReadTestData", "Read Test Data for class...", "", kNoIcon, "", N::Document},
    {A::OpenFileAtCursor, "actOpenFileAtCursor", "", "Ctrl+Return", kNoIcon, "", N::Document},
    {A::ToJSON, "actToJSON", "Convert to JSON", "", kNoIcon, "", N::Nothing},
    {A::ViewData, "actViewData", "View &Data", "", kNoIcon, "", N::Nothing},
    {A::ViewResult, "actViewResult", "View &Result", "", kNoIcon, "", N::Nothing},
    {A::EditModel, "actEditModel", "&Model Editor", "", QStyle::SP_FileDialogDetailedView, "", N::Nothing},
    {A::ImportModel, "actImportModel", "&Import Model...", "", kNoIcon, "", N::Nothing},
    {A::ImportXMI, "actImportXMI", "Import from XMI", "", kNoIcon, "", N::Nothing},
    {A::ExportModel, "actExportModel", "&Export Model", "", kNoIcon, "", N::ModelNode},
    {A::ExportAsJSON, "actExportasJSON", "Export As &JSON", "", kNoIcon, "", N::Nothing},
    {A::ExportAsXMI, "actExportasXMI", "Export as &XMI", "", kNoIcon, "", N::Document},
    {A::ExportDelphi, "actExportDelphi", "Export as Delphi", "", kNoIcon, "", N::DelphiExport},
    {A::ExportFactoryToClipboard, "actExportFactoryToClipboard", "Export Factory to Clipboard", "", kNoIcon, "",
     N::Nothing},
    {A::ImportArchetype, "actImportArchetype", "Import &Archetype", "", kNoIcon, "", N::Nothing},
};

// Runs at compile time and checks that each entry's id equals its index. If Save and SaveAs were
// swapped, index 2 would hold SaveAs (3), this would answer false, and the static_assert would
// stop the build.
constexpr bool TableIsIndexedById() {
  for (int i = 0; i < kActionCount; ++i)
    if (static_cast<int>(kActions[i].id) != i) return false;
  return true;
}
static_assert(TableIsIndexedById(), "kActions must list the actions in ActionId order");

// Builds an entry that stands for an action rather than a separator.
constexpr BarEntry Act(ActionId id) { return {false, id}; }
// A separator is told apart by its flag; A::New only fills the required action field.
constexpr BarEntry kSeparator = {true, A::New};

// Each menu lists its entries top to bottom, and kSeparator draws the dividing lines.
constexpr BarEntry kFileMenu[] = {Act(A::New),   Act(A::Open), Act(A::Save), Act(A::SaveAs),
                                  Act(A::Close), kSeparator,   Act(A::Exit)};
constexpr BarEntry kEditMenu[] = {Act(A::Undo), Act(A::Redo),  kSeparator,    Act(A::Cut),
                                  Act(A::Copy), Act(A::Paste), Act(A::Delete)};
constexpr BarEntry kSearchMenu[] = {Act(A::Find), Act(A::Replace)};
constexpr BarEntry kBuildMenu[] = {Act(A::Compile), kSeparator, Act(A::BuildAll), Act(A::SetModel)};
// The Tools menu groups its entries as follows: the editor, then the imports, the exports, the
// clipboard factory, and finally Compiler Settings, with a separator between groups.
constexpr BarEntry kToolsMenu[] = {Act(A::EditModel),
                                   kSeparator,
                                   Act(A::ImportModel),
                                   Act(A::ImportArchetype),
                                   Act(A::ImportXMI),
                                   Act(A::ReadTestData),
                                   kSeparator,
                                   Act(A::ExportModel),
                                   Act(A::ExportAsJSON),
                                   Act(A::ExportAsXMI),
                                   Act(A::ExportDelphi),
                                   kSeparator,
                                   Act(A::ExportFactoryToClipboard),
                                   kSeparator,
                                   Act(A::Settings)};
constexpr BarEntry kHelpMenu[] = {Act(A::Help)};

// The six menus are File, Edit, Search, Build, Tools and Help, each paired with its object name
// and its entries.
constexpr BarSpec kMenus[] = {
    {"&File", "mnuFile", kFileMenu},    {"&Edit", "mnuEdit", kEditMenu},    {"&Search", "mnuSearch", kSearchMenu},
    {"&Build", "mnuBuild", kBuildMenu}, {"&Tools", "mnuTools", kToolsMenu}, {"&Help", "mnuHelp", kHelpMenu},
};

// The Standard toolbar starts with Exit and ends with the Model Editor. Execute is reached from
// this bar, while the Build menu above does not list it.
constexpr BarEntry kStandardBar[] = {Act(A::Exit),     Act(A::New),      Act(A::Open),    Act(A::Save),
                                     Act(A::Close),    kSeparator,       Act(A::Compile), Act(A::Execute),
                                     Act(A::SetModel), Act(A::EditModel)};
constexpr BarEntry kEditBar[] = {Act(A::Cut), Act(A::Copy), Act(A::Paste), Act(A::Delete),
                                 kSeparator,  Act(A::Undo), Act(A::Redo)};
constexpr BarEntry kSearchBar[] = {Act(A::Find), Act(A::Replace)};

constexpr BarSpec kToolBars[] = {
    {"Standard", "tbStandard", kStandardBar},
    {"Edit", "tbEdit", kEditBar},
    {"Search", "tbSearch", kSearchBar},
};

// The document tabs' pop-up holds Close alone.
constexpr BarEntry kTabPopup[] = {Act(A::Close)};
constexpr BarEntry kDataExplorerPopup[] = {Act(A::ToJSON), Act(A::ViewData), Act(A::ViewResult)};

}  // namespace

// These spans view constexpr arrays with static storage, so they stay valid for the whole run.
std::span<const ActionSpec> ActionTable() { return kActions; }

// The enum value is the index. The assertion guards the range, and the static_assert above
// guarantees that kActions[index].id equals `id`.
const ActionSpec& SpecOf(ActionId id) {
  const int index = static_cast<int>(id);
  util::Assert(index >= 0 && index < kActionCount);
  return kActions[index];
}

std::span<const BarSpec> MenuTable() { return kMenus; }
// Toolbars are listed as Standard, Edit and Search.
std::span<const BarSpec> ToolBarTable() { return kToolBars; }
std::span<const BarEntry> TabPopupEntries() { return kTabPopup; }
// The Data Explorer pop-up offers Convert to JSON, View Data and View Result.
std::span<const BarEntry> DataExplorerPopupEntries() { return kDataExplorerPopup; }

}  // namespace ide
