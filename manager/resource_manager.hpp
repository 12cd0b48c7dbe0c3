// The resource manager window: one open resource file, its resources listed by
// key and type, and the commands that create, edit, delete, rename, copy and
// paste resources and save, pack, merge and append the file. The whole file
// is kept in memory; the disk file changes only on Save. Each window carries
// the file's constant tables and its own undo history, which is the current
// one while the window is selected.
//
// Record (ObjType 65090): the dialog record, then three subview indexes: the
// resource list, the count text ("Number of resources: %3d."), the file name
// text. A static text whose text begins with "Filter:" shows the filter's
// name; the count text may carry it too ("... %3d. Filter: %s").
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/services/commands.hpp"
#include "constants/constant_file.hpp"
#include "designers/common/designer_registry.hpp"
#include "manager/resource_filter.hpp"
#include "manager/resource_list_box.hpp"
#include "resfile/resource_file.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"
#include "tv/string_field.hpp"
#include "undo/resource_undo.hpp"

namespace korm::manager {

// The window's buttons and the program commands it carries out.
using app::cmAppend;
using app::cmDesignDialog;
using app::cmEditCommands;
using app::cmLoadKeyCodes;
using app::cmMerge;
using app::cmPack;
using app::cmQueryClipboard;
using app::cmQueryCutCopy;
using app::cmSourcer;
using ids::cmRmClose;
using ids::cmRmDelete;
using ids::cmRmEdit;
using ids::cmRmFilter;
using ids::cmRmInfo;
using ids::cmRmNew;

// The name of a new, unsaved file.
inline constexpr std::string_view UntitledFileName = "UNTITLED.RES";

// What the window is opened with (SetData), in the stored record's layout:
// New (Byte), Filter (Word), the file name as a string record of up to 255
// characters.
#pragma pack(push, 1)
struct TResourceManagerRec {
  uint8_t New = 0;                      // 1: a new, empty file
  uint16_t Filter = designers::rkNone;  // TResourceKind, rkNone: every resource
  uint8_t Name[256] = {};

  void SetName(std::string_view name) { tv::PutStringField(Name, name, 255); }
  std::string GetName() const { return tv::GetStringField(Name, 255); }
};
#pragma pack(pop)
static_assert(sizeof(TResourceManagerRec) == 259);

class TResourceManager : public streams::TResourceManagerBase, public undo::TResourceUndoHost {
 public:
  TResourceManager(const tv::TRect& bounds, std::string_view title);
  explicit TResourceManager(tv::TStream& s);
  // The history goes with the window; the container and the tables too.
  ~TResourceManager() override;

  // Opens the file the record names (or a new one).
  void SetData(const void* rec) override;
  void GetData(void* rec) override;
  uint16_t DataSize() override { return sizeof(TResourceManagerRec); }
  void HandleEvent(tv::TEvent& event) override;
  // Never valid when the file could not be read; asks about unsaved changes
  // on cmClose, cmQuit and cmCancel.
  bool Valid(uint16_t command) override;
  // Selection swaps the undo history in and out and enables the file
  // commands.
  void SetState(uint16_t aState, bool enable) override;

  // Builds the list again from the index, keeping the focus where it can.
  void FillList();
  void ResourceRestored(std::string_view key) override;

  // The operations behind the commands.
  void Edit(tv::TObject* object, resfile::TResourceItem* entry, TResourceKind kind);
  void Delete(bool confirm);
  bool Copy();
  void Cut();
  void Paste();
  void Info();
  void SelectFilter();
  // False when the file was not written (the window stays modified).
  bool Save();
  bool SaveAs();
  void Pack();
  void Merge();
  void Append();

  TResourceListBox* List() const { return Resources; }
  resfile::TResourceItem* FocusedEntry() const;
  int ListedCount() const;
  resfile::TResourceFile& File() { return *ResFile; }

  // The selected window, whose constant tables are in force; null when none.
  static TResourceManager* Current;

  std::unique_ptr<resfile::TResourceFile> ResFile;  // never null once opened
  std::string FileName;
  TResourceKind Filter = designers::rkNone;
  bool LoadFailed = false;
  bool Modified = false;
  undo::TUndoList SavedUndo;
  undo::TUndoList SavedRedo;
  constants::TConstantTables Tables;  // Tables.Modified is ConstantsModified
  // The tables are the file's own, not the built-in ones: they came from its
  // constant file or were written into one. Save as then writes them beside
  // the new name too.
  bool TablesOwn = false;
  std::string LastDialogKey = "Dialog";
  // The key of the dialog last opened in the dialog designer; nothing after a
  // new one.
  std::optional<std::string> CurrentObject;

  // Takes the list box, the texts and their formats from the subviews; runs
  // after loading and after a window built in code got its views.
  void Setup();

 private:
  // Carries out one of the window's commands; false when command is not one.
  bool RunCommand(uint16_t command, void* info);
  void ShowTexts();
  void InsertListed(resfile::TResourceItem* entry);
  void EnableFileCommands(bool enable);
  bool AskKey(std::string& key);
  bool KeyFree(const std::string& key);
  // Stores a designer's result under key, after pushing an undo action.
  bool StoreResult(tv::TObject* result, const std::string& key);
  // Pushes the undo action of a change to key onto this window's history,
  // also while a designer or a message box holds the selection.
  void RecordUndo(const std::string& key);
  // The stored object (or a copy of object) is its own designer, read with
  // the plugin's design-time classes in force (dialogs).
  void EditAsDesigner(const designers::TDesignerPlugin& plugin, tv::TObject* object,
                      resfile::TResourceItem* entry);
  // The plugin's designer window edits the stored record.
  void EditInDesigner(const designers::TDesignerPlugin& plugin, TResourceKind kind,
                      resfile::TResourceItem* entry);
  uint16_t RunDesigner(tv::TView& designer, designers::TDesignerRec& rec);
  void SaveAll();

  TResourceListBox* Resources = nullptr;  // the list box; a subview
  tv::TStaticText* FilterText = nullptr;  // a subview or null
  std::string CountFormat = "Number of resources: %3d.";
  std::string FilterFormat = "Filter: %s";
  std::string NameFormat = "%s";
  bool HistoryIn = false;  // SavedUndo/SavedRedo are the current stacks now
};

tv::TStreamRec& ResourceManagerRec();

// Puts the behaviour classes of 65090, 65091 and 65092 in force (after the
// program's types were registered) and lets the undo actions report through
// the shell's services.
void RegisterResourceManager();

// The application's Resource menu commands when no window carries them out:
// strip the block off an executable, append a resource file to one.
void StripResource();
void AppendResource();

}  // namespace korm::manager
