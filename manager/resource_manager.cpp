// The resource manager window: opening, listing, its events and commands,
// the keys it asks for, deleting, the info and filter dialogs, closing and the
// undo history that goes with its selection.
#include "manager/resource_manager.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "constants/ui/active_tables.hpp"
#include "manager/manager_support.hpp"
#include "manager/resource_info_dialog.hpp"
#include "manager/shown_text.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/label.hpp"
#include "tv/static_text.hpp"

namespace korm::manager {

using namespace detail;

// Keeps one resource file in memory behind a list of its entries and turns window commands into
// changes to both. SetData loads the container and the constant tables, FillList builds a list of
// borrowed entry pointers from it, and HandleEvent passes commands to RunCommand. The container
// owns the entries, so whatever frees one must first take it out of the list. Selection swaps the
// window's undo history with the current one and sets Current. Deselecting leaves Current alone,
// so the tables of the window selected last stay active until another is selected or that one is
// destroyed.
TResourceManager* TResourceManager::Current = nullptr;

namespace {

std::string NameAndExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- construction and opening ----

TResourceManager::TResourceManager(const tv::TRect& bounds, std::string_view title)
    : TResourceManagerBase(bounds, title) {
  // An empty container stands in until SetData, because FillList and the commands use ResFile
  // without a null check. The subviews do not exist yet, so Setup is left to the code that inserts
  // them.
  ResFile = EmptyContainer();
}

TResourceManager::TResourceManager(tv::TStream& s) : TResourceManagerBase(s) {
  ResFile = EmptyContainer();
  // The base constructor has read the subviews by now, so Setup can find them.
  Setup();
}

TResourceManager::~TResourceManager() {
  // A window destroyed while selected still has its history in the current stacks. The exchange
  // puts back what was there before, and this window's actions go down with SavedUndo and
  // SavedRedo.
  if (HistoryIn) {
    undo::ExchangeUndoHistory(SavedUndo, SavedRedo);
    HistoryIn = false;
    EnableFileCommands(false);
    undo::UpdateUndoCommands();
  }
  if (Current == this) {
    Current = nullptr;
    constants::SetActiveTables(nullptr);
  }
  // The list points into the index, which goes before the subviews do; the
  // list box is not drawn again.
  if (Resources != nullptr) {
    Resources->State &= ~tv::sfVisible;
    Resources->ResFile = nullptr;
    Resources->ShowList(std::make_unique<TResourceList>(), 0);
  }
}

// Has to run before the first ShowTexts: the formats are taken from the texts of the views, and
// ShowTexts overwrites these with finished text.
void TResourceManager::Setup() {
  Resources = dynamic_cast<TResourceListBox*>(ListBox);
  if (Resources != nullptr) Resources->ResFile = ResFile.get();
  if (CountText != nullptr) CountFormat = CountText->Text;
  // A name text without a percent sign has no place for the file name, so the default "%s" stays.
  if (NameText != nullptr && NameText->Text.find('%') != std::string::npos)
    NameFormat = NameText->Text;
  FilterText = nullptr;
  for (tv::TView* v : Subviews()) {
    auto* t = dynamic_cast<tv::TStaticText*>(v);
    // A label is a static text too, so without this test one that begins with "Filter:" would be
    // taken for the filter text.
    if (t == nullptr || t == CountText || t == NameText || dynamic_cast<tv::TLabel*>(t) != nullptr)
      continue;
    if (t->Text.rfind("Filter:", 0) == 0) {
      FilterText = t;
      FilterFormat = t->Text;
    }
  }
}

// A failed load leaves the window with an empty container and LoadFailed set, which makes Valid
// refuse every command. The constant tables are then not loaded.
void TResourceManager::SetData(const void* rec) {
  const auto* r = static_cast<const TResourceManagerRec*>(rec);
  FileName = r->GetName();
  const uint16_t filter = r->Filter;  // a packed field: no reference to it
  Filter = designers::KindFromNumber(filter);
  LoadFailed = false;
  Modified = false;
  ResFile = EmptyContainer();
  // The list box keeps a plain pointer to the container, so it has to be set again each time
  // ResFile is replaced.
  if (Resources != nullptr) Resources->ResFile = ResFile.get();
  if (FileName.empty()) {
    Services().Message(ids::msgInvalidFileName, app::mfErrorOk);
    LoadFailed = true;
  } else if (r->New == 0) {
    std::unique_ptr<resfile::TResourceFile> rf;
    resfile::TFileResult result = resfile::ReadIntoMemory(FileName, rf);
    // A file with content but no resource block is not taken for a resource
    // file, so that saving never writes a block into some other file; an
    // empty file is an empty resource file.
    struct stat st;
    const bool emptyFile = ::stat(FileName.c_str(), &st) == 0 && st.st_size == 0;
    if (!result.Ok()) {
      // A missing file and a damaged block are told as they are, the reason
      // for the damage included.
      ReportFileResult(result, "The file " + FileName + " cannot be opened");
      LoadFailed = true;
    } else if (rf == nullptr || (!rf->HasBlock() && !emptyFile)) {
      Services().Message(ids::msgNoResources, app::mfErrorOk);
      LoadFailed = true;
    } else {
      ResFile = std::move(rf);
      if (Resources != nullptr) Resources->ResFile = ResFile.get();
    }
  }
  if (!LoadFailed) {
    constants::TDefaultSource defaults = [](constants::TTableKind kind) {
      return app::Services().DefaultTable(kind);
    };
    // An invalid constant file is reported but does not stop the window from opening; TablesOwn is
    // then false, as it is for tables that came from elsewhere than the file.
    const constants::TLoadResult loaded =
        constants::LoadTables(FileName, Services().StoreConstants(), Tables, defaults);
    TablesOwn = loaded == constants::TLoadResult::FromFile;
    if (loaded == constants::TLoadResult::InvalidFile)
      Services().Message(ids::msgInvalidConstantFile, app::mfErrorOk);
  }
  // Runs after a failure too, since the old list still points into the container that was replaced
  // above.
  FillList();
}

void TResourceManager::GetData(void* rec) {
  auto* r = static_cast<TResourceManagerRec*>(rec);
  // New is 0 even for a window opened as new, so a SetData with this record reads the named file
  // from disk.
  r->New = 0;
  r->Filter = Filter;
  r->SetName(FileName);
}

// ---- the list ----

resfile::TResourceItem* TResourceManager::FocusedEntry() const {
  return Resources != nullptr ? Resources->FocusedEntry() : nullptr;
}

// Counts what the filter lets through, not what the file holds; ResFile->Count() gives the latter.
int TResourceManager::ListedCount() const {
  TResourceList* list = Resources != nullptr ? Resources->Entries() : nullptr;
  return list != nullptr ? list->Count() : 0;
}

void TResourceManager::FillList() {
  // The focus is kept as a position, not as a key, so after a change of filter it can stand on
  // another resource.
  const int focused = Resources != nullptr ? Resources->Focused : 0;
  Lock();
  auto list = std::make_unique<TResourceList>(30, 8);
  // Room for the whole index, whatever the filter admits: 200 entries give a limit of 200, 5
  // entries give 30.
  list->SetLimit(std::max(30, ResFile->Count()));
  for (int i = 0; i < ResFile->Count(); ++i) {
    resfile::TResourceItem* entry = ResFile->At(i);
    // Entries are appended in the order of the index. An entry whose type cannot be read is
    // offered to the filter as type 0; with rkNone no type is read at all.
    if (Filter == designers::rkNone ||
        FilterAdmits(Filter, ResFile->StoredType(*entry).value_or(0)))
      list->AtInsert(list->Count(), entry);
  }
  // Reading the types may have left an error on the container's stream, which would make later
  // reads and writes fail.
  ResFile->Stream().Reset();
  if (Resources != nullptr) Resources->ShowList(std::move(list), focused);
  ShowTexts();
  Unlock();
}

namespace {

// A text cut to width from the front, so that the end of a long path (the
// file's own name) stays in view behind "...".
std::string KeepEnd(const std::string& text, int width) {
  // With width 10, "/data/work/app.res" (18 characters) becomes "..." and the last 7,
  // "...app.res". A width of 3 or less has no room for the dots and a character, so the text stays
  // whole.
  if (width <= 3 || int(text.size()) <= width) return text;
  return "..." + text.substr(text.size() - size_t(width - 3));
}

}  // namespace

void TResourceManager::ShowTexts() {
  const std::string filterName(FilterName(Filter));
  // The filter name is passed along for count formats that also have a "%s".
  SetShownText(CountText, tv::FormatStr(CountFormat, {int32_t(ListedCount()), filterName}));
  SetShownText(FilterText, tv::FormatStr(FilterFormat, {filterName}));
  if (NameText != nullptr)
    SetShownText(NameText, KeepEnd(tv::FormatStr(NameFormat, {FileName}), NameText->Size.X));
}

// Adds one entry without building the list again. The filter is not consulted, and a key already
// listed is left alone. The range grows before the focus moves, so that the new item lies within
// it.
void TResourceManager::InsertListed(resfile::TResourceItem* entry) {
  TResourceList* list = Resources != nullptr ? Resources->Entries() : nullptr;
  if (entry == nullptr || list == nullptr || list->IndexOfKey(entry->Key) >= 0) return;
  if (!list->Insert(entry)) return;
  Resources->SetRange(list->Count());
  Resources->FocusItem(list->IndexOfKey(entry->Key));
  Resources->DrawView();
  ShowTexts();
}

// The key is not needed: the list is built anew from the index, so no pointer to an entry that the
// undo action replaced can stay behind.
void TResourceManager::ResourceRestored(std::string_view) {
  Modified = true;
  FillList();
}

// ---- events ----

void TResourceManager::HandleEvent(tv::TEvent& event) {
  // An event that the base class has used up is cleared and so passes both tests below without
  // effect.
  TResourceManagerBase::HandleEvent(event);
  if (event.What == tv::evBroadcast && event.Message.Command == tv::cmListItemSelected &&
      Resources != nullptr && event.Message.InfoPtr == Resources) {
    // A double click or Enter on an item presses this window's default
    // button (and no other window's).
    ClearEvent(event);
    tv::Message(this, tv::evBroadcast, tv::cmDefault, nullptr);
    return;
  }
  if (event.What != tv::evCommand) return;
  const uint16_t command = event.Message.Command;
  switch (command) {
    // A query is answered by clearing it. Cutting and copying need a listed resource, while
    // pasting below needs only the selected window.
    case cmQueryCutCopy:
      if (GetState(tv::sfSelected) && ListedCount() > 0) ClearEvent(event);
      return;
    case cmQueryClipboard:
      if (GetState(tv::sfSelected)) ClearEvent(event);
      return;
    default:
      break;
  }
  // The event is cleared before the command runs (Close frees the window) and
  // given back when the command is not one of the window's.
  const tv::TEvent received = event;
  ClearEvent(event);
  if (!RunCommand(command, received.Message.InfoPtr)) event = received;
}

// True means that the command belongs to this window, not that something was done: an edit or copy
// with an empty list is still used up here.
bool TResourceManager::RunCommand(uint16_t command, void* info) {
  switch (command) {
    case tv::cmSave:
      Save();
      return true;
    case tv::cmSaveAs:
      SaveAs();
      return true;
    case tv::cmSaveAll:
      SaveAll();
      return true;
    case cmRmInfo:
      Info();
      return true;
    case cmRmFilter:
      SelectFilter();
      return true;
    case cmRmClose:
      // Sent back through HandleEvent as the standard close command, so the base class closes the
      // window as usual. The window may be gone afterwards, so no member is used after this call.
      tv::Message(this, tv::evCommand, tv::cmClose, nullptr);
      return true;
    case cmPack:
      Pack();
      return true;
    case cmMerge:
      Merge();
      return true;
    case cmAppend:
      Append();
      return true;
    case cmDesignDialog:
      // The dialog is remembered by key and looked up each time, because its entry may have been
      // freed since. A deleted or never set key gives null.
      Edit(static_cast<tv::TObject*>(info), CurrentObject ? ResFile->Find(*CurrentObject) : nullptr,
           designers::rkDialog);
      return true;
    case cmRmDelete:
      Delete(true);
      return true;
    case cmRmNew:
      Edit(nullptr, nullptr, Filter);
      return true;
    case cmRmEdit:
      if (ListedCount() > 0) Edit(nullptr, FocusedEntry(), Filter);
      return true;
    case tv::cmCopy:
      if (ListedCount() > 0) Copy();
      return true;
    case tv::cmCut:
      if (ListedCount() > 0) Cut();
      return true;
    case tv::cmPaste:
      Paste();
      return true;
    default:
      return false;
  }
}

// ---- keys ----

bool TResourceManager::AskKey(std::string& key) {
  return Services().InputBox("Identifier", "~K~ey", key, uint8_t(resfile::MaxKeyLength)) ==
         tv::cmOk;
}

bool TResourceManager::KeyFree(const std::string& key) {
  // Reports the refusal itself, so a caller needs only to stop.
  if (key.empty() || ResFile->Find(key) != nullptr) {
    ReportRefusedKey(key);
    return false;
  }
  return true;
}

// ---- delete ----

void TResourceManager::Delete(bool confirm) {
  resfile::TResourceItem* entry = FocusedEntry();
  if (entry == nullptr) return;
  // A copy, because the entry is freed below while the key is still in use.
  const std::string key = entry->Key;
  if (confirm &&
      Services().Message(ids::msgConfirmDelete, app::mfConfirmYesNoCancel, {key}) != tv::cmYes)
    return;
  // Must come before the deletion, while the resource can still be saved for undo.
  RecordUndo(key);
  TResourceList* list = Resources->Entries();
  const int index = list->IndexOfKey(key);
  // The list lets go of the entry before the index frees it.
  if (index >= 0) list->AtTake(index);
  ResFile->Delete(key);
  Resources->SetRange(list->Count());
  // The focus stays at the same position, on the item that moved up. Deleting the last of 5 (index
  // 4) leaves 4 items, so min(4, 3) puts it on index 3.
  if (list->Count() > 0) Resources->FocusItemNum(std::min(index, list->Count() - 1));
  Resources->DrawView();
  ShowTexts();
  Modified = true;
}

// ---- info and filter ----

void TResourceManager::Info() {
  resfile::TResourceItem* entry = FocusedEntry();
  if (entry == nullptr) return;
  std::unique_ptr<TResourceInfoDlg> dialog = Services().LoadResourceAs<TResourceInfoDlg>("InfoDlg");
  if (dialog == nullptr) return;
  const int index = Resources->Focused;
  TResourceInfoRec rec{ResFile.get(), entry};
  dialog->SetData(&rec);
  if (ExecModal(*dialog) == tv::cmOk) {
    TResourceList* list = Resources->Entries();
    // The old entry is freed by the rename: the list lets go of it first.
    list->AtTake(index);
    if (resfile::TResourceItem* renamed = dialog->Apply()) {
      list->Insert(renamed);
      Resources->SetRange(list->Count());
      // The new key can sort to another place, so the item is found by key and not by the old
      // index.
      Resources->FocusItem(list->IndexOfKey(renamed->Key));
    } else {
      Resources->SetRange(list->Count());
      ShowTexts();
    }
    Modified = true;
  }
  Resources->DrawView();
}

void TResourceManager::SelectFilter() {
  std::optional<uint16_t> chosen = AskChoice("SelectFilterDlg", Filter);
  if (!chosen) return;
  // Only the view changes, so Modified is not touched.
  Filter = designers::KindFromNumber(*chosen);
  FillList();
}

// ---- closing and selection ----

bool TResourceManager::Valid(uint16_t command) {
  if (LoadFailed) return false;
  // The question about unsaved changes belongs to the three closing commands; for any other
  // command the base class decides.
  if (command != tv::cmClose && command != tv::cmQuit && command != tv::cmCancel)
    return TResourceManagerBase::Valid(command);
  bool valid = true;
  if (Modified || Tables.Modified) {
    switch (Services().Message(ids::msgSaveModified, app::mfInformationYesNoCancel,
                               {NameAndExtension(FileName)})) {
      case tv::cmYes:
        Save();
        // The flags tell whether saving worked: if either the resources or the tables are still
        // unsaved, the window stays open.
        valid = !Modified && !Tables.Modified;
        break;
      case tv::cmNo:
        break;
      // Cancel, or a box left without an answer, keeps the window open.
      default:
        valid = false;
        break;
    }
  }
  // Quitting does not add to the recent files, and the untitled name is never put there.
  if (command == tv::cmClose && FileName != UntitledFileName) Services().AddRecentFile(FileName);
  return valid;
}

void TResourceManager::EnableFileCommands(bool enable) {
  tv::TCommandSet commands{tv::cmSave, tv::cmSaveAs, tv::cmSaveAll, cmSourcer};
  // Takes in each command number from cmEditCommands to cmLoadKeyCodes, so a command numbered in
  // between is switched with them.
  for (uint16_t c = cmEditCommands; c <= cmLoadKeyCodes; ++c) commands += c;
  tv::TView::SetCmdState(commands, enable);
}

void TResourceManager::SetState(uint16_t aState, bool enable) {
  TResourceManagerBase::SetState(aState, enable);
  if ((aState & tv::sfSelected) == 0) return;
  // HistoryIn lets the exchange run once for each change of selection. A second exchange in a row
  // would undo the first and mix up the histories of two windows.
  if (enable && !HistoryIn) {
    EnableFileCommands(true);
    undo::ExchangeUndoHistory(SavedUndo, SavedRedo);
    HistoryIn = true;
    undo::UpdateUndoCommands();
    if (Current != this) {
      Current = this;
      // The number fields look constants up in this window's tables.
      constants::SetActiveTables(&Tables);
    }
  } else if (!enable && HistoryIn) {
    EnableFileCommands(false);
    undo::ExchangeUndoHistory(SavedUndo, SavedRedo);
    HistoryIn = false;
    undo::UpdateUndoCommands();
  }
}

tv::TStreamRec& ResourceManagerRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TResourceManager>(streams::otResourceManager);
  return rec;
}

void RegisterResourceManager() {
  tv::ReplaceRegistration(ResourceManagerRec());
  tv::ReplaceRegistration(ResourceListBoxRec());
  tv::ReplaceRegistration(ResourceInfoDlgRec());
  // Undo actions report through the same shell services as the window.
  undo::TUndoServices& undo = undo::UndoServices();
  // The services are asked for at each call, so no reference to them is kept here.
  undo.Warning = [](uint16_t number) { app::Services().Message(number, app::mfWarningOk); };
  undo.ShowStatus = [](const std::string& text) { app::Services().ShowStatus(text); };
}

}  // namespace korm::manager
