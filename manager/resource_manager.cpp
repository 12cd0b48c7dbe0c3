// The resource manager window: opening, listing, the commands on resources
// and files, the designer protocol, closing and the undo history.
#include "manager/resource_manager.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "app/services/services.hpp"
#include "constants/ui/active_tables.hpp"
#include "designers/common/clipboard_forms.hpp"
#include "manager/resource_info_dialog.hpp"
#include "manager/shown_text.hpp"
#include "resfile/file_operations.hpp"
#include "streams/program_collections.hpp"
#include "tv/button.hpp"
#include "tv/desktop.hpp"
#include "tv/label.hpp"
#include "tv/menu_view.hpp"
#include "tv/param_text.hpp"
#include "tv/program.hpp"
#include "tv/radio_buttons.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"

namespace korm::manager {

TResourceManager* TResourceManager::Current = nullptr;

namespace {

app::TServices& Services() {
  return app::Services();
}

// A new file's container. Its header and index are written into the stream
// at once: copying a block out (Save) reads them from there.
std::unique_ptr<resfile::TResourceFile> EmptyContainer() {
  auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>(0, 1024));
  rf->Modified = true;
  rf->Flush();
  return rf;
}

// Runs a view modally on the desktop; cmCancel when no program runs.
uint16_t ExecModal(tv::TView& view) {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr) return tv::cmCancel;
  tv::TGroup* where = app->Desktop != nullptr ? static_cast<tv::TGroup*>(app->Desktop) : app;
  return where->ExecView(&view);
}

// Runs a dialog of the program's resources whose data record is one Word
// (a cluster's value); nothing when it is missing or was cancelled.
std::optional<uint16_t> AskChoice(std::string_view key, uint16_t value) {
  std::unique_ptr<tv::TObject> obj = Services().LoadResource(key);
  auto* view = dynamic_cast<tv::TView*>(obj.get());
  if (view == nullptr) return std::nullopt;
  std::vector<uint8_t> rec(std::max<size_t>(view->DataSize(), 4), 0);
  std::memcpy(rec.data(), &value, 2);
  view->SetData(rec.data());
  if (ExecModal(*view) != tv::cmOk) return std::nullopt;
  view->GetData(rec.data());
  std::memcpy(&value, rec.data(), 2);
  return value;
}

std::string NameAndExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InCapitals(std::string s) {
  for (char& c : s) c = char(std::toupper(uint8_t(c)));
  return s;
}

// Asks for a file to read; empty when none was chosen or the chosen one does
// not exist (which is reported).
std::string SelectExistingFile(std::string_view title, std::string_view wildcard, uint16_t helpCtx,
                               uint16_t historyId) {
  std::string name;
  Services().SelectFile(name, title, wildcard, helpCtx, historyId, false);
  if (name.empty() || Services().FileExists(name)) return name;
  Services().Message(ids::msgFileNotFound, app::mfErrorOk);
  return {};
}

void ReportFileResult(const resfile::TFileResult& r, const std::string& what) {
  if (r.Ok()) return;
  if (int n = r.MessageNumber(); n != 0)
    Services().Message(uint16_t(n), app::mfErrorOk);
  else
    Services().Error(what + ": " + r.Detail);
}

// Reports a failed read of the container's stream and resets it.
void ReportReadFailure(tv::TStream& s, const std::string& key) {
  const int16_t status = s.Status;
  const int16_t info = s.ErrorInfo;
  s.Reset();
  if (status == tv::stGetError)
    Services().Message(ids::msgUnregisteredType, app::mfErrorOk, {int32_t(uint16_t(info))});
  else
    Services().Error("The resource " + key + " is damaged and cannot be read.");
}

}  // namespace

// ---- construction and opening ----

TResourceManager::TResourceManager(const tv::TRect& bounds, std::string_view title)
    : TResourceManagerBase(bounds, title) {
  ResFile = EmptyContainer();
}

TResourceManager::TResourceManager(tv::TStream& s) : TResourceManagerBase(s) {
  ResFile = EmptyContainer();
  Setup();
}

TResourceManager::~TResourceManager() {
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

void TResourceManager::Setup() {
  Resources = dynamic_cast<TResourceListBox*>(ListBox);
  if (Resources != nullptr) Resources->ResFile = ResFile.get();
  if (CountText != nullptr) CountFormat = CountText->Text;
  if (NameText != nullptr && NameText->Text.find('%') != std::string::npos)
    NameFormat = NameText->Text;
  FilterText = nullptr;
  for (tv::TView* v : Subviews()) {
    auto* t = dynamic_cast<tv::TStaticText*>(v);
    if (t == nullptr || t == CountText || t == NameText || dynamic_cast<tv::TLabel*>(t) != nullptr)
      continue;
    if (t->Text.rfind("Filter:", 0) == 0) {
      FilterText = t;
      FilterFormat = t->Text;
    }
  }
}

void TResourceManager::SetData(const void* rec) {
  const auto* r = static_cast<const TResourceManagerRec*>(rec);
  FileName = r->GetName();
  const uint16_t filter = r->Filter;  // a packed field: no reference to it
  Filter = designers::KindFromNumber(filter);
  LoadFailed = false;
  Modified = false;
  ResFile = EmptyContainer();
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
    if (constants::LoadTables(FileName, Services().StoreConstants(), Tables, defaults) ==
        constants::TLoadResult::InvalidFile)
      Services().Message(ids::msgInvalidConstantFile, app::mfErrorOk);
  }
  FillList();
}

void TResourceManager::GetData(void* rec) {
  auto* r = static_cast<TResourceManagerRec*>(rec);
  r->New = 0;
  r->Filter = Filter;
  r->SetName(FileName);
}

// ---- the list ----

resfile::TResourceItem* TResourceManager::FocusedEntry() const {
  return Resources != nullptr ? Resources->FocusedEntry() : nullptr;
}

int TResourceManager::ListedCount() const {
  TResourceList* list = Resources != nullptr ? Resources->Entries() : nullptr;
  return list != nullptr ? list->Count() : 0;
}

void TResourceManager::FillList() {
  const int focused = Resources != nullptr ? Resources->Focused : 0;
  Lock();
  auto list = std::make_unique<TResourceList>(30, 8);
  list->SetLimit(std::max(30, ResFile->Count()));
  for (int i = 0; i < ResFile->Count(); ++i) {
    resfile::TResourceItem* entry = ResFile->At(i);
    if (Filter == designers::rkNone ||
        FilterAdmits(Filter, ResFile->StoredType(*entry).value_or(0)))
      list->AtInsert(list->Count(), entry);
  }
  ResFile->Stream().Reset();
  if (Resources != nullptr) Resources->ShowList(std::move(list), focused);
  ShowTexts();
  Unlock();
}

void TResourceManager::ShowTexts() {
  const std::string filterName(FilterName(Filter));
  SetShownText(CountText, tv::FormatStr(CountFormat, {int32_t(ListedCount()), filterName}));
  SetShownText(FilterText, tv::FormatStr(FilterFormat, {filterName}));
  SetShownText(NameText, tv::FormatStr(NameFormat, {FileName}));
}

void TResourceManager::InsertListed(resfile::TResourceItem* entry) {
  TResourceList* list = Resources != nullptr ? Resources->Entries() : nullptr;
  if (entry == nullptr || list == nullptr || list->IndexOfKey(entry->Key) >= 0) return;
  if (!list->Insert(entry)) return;
  Resources->SetRange(list->Count());
  Resources->FocusItem(list->IndexOfKey(entry->Key));
  Resources->DrawView();
  ShowTexts();
}

void TResourceManager::ResourceRestored(std::string_view) {
  Modified = true;
  FillList();
}

// ---- events ----

void TResourceManager::HandleEvent(tv::TEvent& event) {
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
  if (key.empty() || ResFile->Find(key) != nullptr) {
    Services().Message(ids::msgKeyNotUnique, app::mfErrorOk);
    return false;
  }
  return true;
}

// ---- editing and creating ----

uint16_t TResourceManager::RunDesigner(tv::TView& designer, designers::TDesignerRec& rec) {
  designer.SetData(&rec);
  const uint16_t result = ExecModal(designer);
  if (result == tv::cmOk) designer.GetData(&rec);
  return result;
}

void TResourceManager::RecordUndo(const std::string& key) {
  auto action = undo::TResourceUndo::Init(*ResFile, key, this);
  if (HistoryIn) {
    undo::PushUndo(std::move(action));
  } else {
    undo::ExchangeUndoHistory(SavedUndo, SavedRedo);
    undo::PushUndo(std::move(action));
    undo::ExchangeUndoHistory(SavedUndo, SavedRedo);
  }
}

bool TResourceManager::StoreResult(tv::TObject* result, const std::string& key) {
  std::unique_ptr<tv::TObject> owned(result);
  RecordUndo(key);
  ResFile->Put(owned.get(), key);
  Modified = true;
  if (ResFile->Stream().Status != tv::stOk) {
    ResFile->Stream().Reset();
    Services().OutOfMemory();
    return false;
  }
  return true;
}

void TResourceManager::Edit(tv::TObject* object, resfile::TResourceItem* entry,
                            TResourceKind kind) {
  if (kind == designers::rkNone) {
    if (entry != nullptr) {
      std::optional<uint16_t> type = ResFile->StoredType(*entry);
      ResFile->Stream().Reset();
      std::optional<TResourceKind> k = designers::KindOfType(type.value_or(0));
      if (!k) {
        Services().Message(ids::msgUnknownType, app::mfErrorOk);
        return;
      }
      kind = *k;
    } else {
      std::optional<uint16_t> chosen = AskChoice("WhatToEditDlg", 0);
      if (!chosen) return;
      kind = designers::KindFromNumber(std::min<int>(*chosen, designers::ResourceKindCount - 1));
    }
  }
  if (kind == designers::rkNone) return;
  const designers::TDesignerPlugin* plugin = designers::FindDesigner(kind);
  if (plugin == nullptr) {
    // No designer for this kind yet: the resource's info instead.
    if (entry != nullptr)
      Info();
    else
      Services().Error("There is no designer for this kind of resource yet.");
    return;
  }
  if (plugin->DesignTime)
    EditAsDesigner(*plugin, object, entry);
  else
    EditInDesigner(*plugin, kind, entry);
}

void TResourceManager::EditAsDesigner(const designers::TDesignerPlugin& plugin, tv::TObject* object,
                                      resfile::TResourceItem* entry) {
  auto designTime = [&plugin]() -> std::unique_ptr<tv::TSubstitution> {
    return plugin.DesignTime ? plugin.DesignTime() : nullptr;
  };
  // A copy of object read back with the design-time classes in force.
  auto designCopy = [&](const std::string& key) -> std::unique_ptr<tv::TObject> {
    tv::TStream& swap = Services().SwapStream();
    swap.Reset();
    swap.Seek(0);
    swap.Put(object);
    std::unique_ptr<tv::TObject> copy;
    {
      auto guard = designTime();
      swap.Seek(0);
      copy = swap.Get();
    }
    if (swap.Status != tv::stOk) {
      ReportReadFailure(swap, key);
      return nullptr;
    }
    return copy;
  };

  std::string key;
  if (entry != nullptr) {
    key = entry->Key;
    std::unique_ptr<tv::TObject> loaded;
    if (object != nullptr) {
      loaded = designCopy(key);
    } else {
      {
        auto guard = designTime();
        loaded = ResFile->Get(key);
      }
      if (ResFile->Stream().Status != tv::stOk) {
        ReportReadFailure(ResFile->Stream(), key);
        loaded.reset();
      }
    }
    if (auto* designer = dynamic_cast<tv::TView*>(loaded.get())) {
      designers::TDesignerRec rec;
      rec.Key = &key;
      if (RunDesigner(*designer, rec) == tv::cmOk && rec.Result != nullptr) {
        StoreResult(rec.Result, key);
        if (Resources != nullptr) Resources->DrawView();
      }
    }
    CurrentObject = key;
  } else {
    key = LastDialogKey;
    if (object != nullptr || AskKey(key)) {
      if (KeyFree(key)) {
        std::unique_ptr<tv::TObject> made;
        if (object != nullptr)
          made = designCopy(key);
        else if (plugin.MakeDesigner)
          made = plugin.MakeDesigner();
        if (auto* designer = dynamic_cast<tv::TView*>(made.get())) {
          designers::TDesignerRec rec;
          if (RunDesigner(*designer, rec) == tv::cmOk && rec.Result != nullptr) {
            StoreResult(rec.Result, key);
            InsertListed(ResFile->Find(key));
          }
        }
      }
    }
    CurrentObject.reset();
  }
  LastDialogKey = key;
  Show();
}

void TResourceManager::EditInDesigner(const designers::TDesignerPlugin& plugin, TResourceKind kind,
                                      resfile::TResourceItem* entry) {
  std::string key;
  if (entry != nullptr) {
    key = entry->Key;
  } else {
    key = std::string(designers::DefaultKey(kind));
    if (!AskKey(key) || !KeyFree(key)) return;
  }
  std::unique_ptr<tv::TView> designer = plugin.MakeDesigner ? plugin.MakeDesigner() : nullptr;
  if (designer == nullptr) return;
  designers::TDesignerRec rec;
  if (entry != nullptr) {
    if (!ResFile->EntryInStream(*entry)) {
      ReportReadFailure(ResFile->Stream(), key);
      return;
    }
    ResFile->Stream().Seek(ResFile->BasePos + entry->Pos + 2);
    rec.Source = &ResFile->Stream();
    rec.Key = &key;
  }
  if (RunDesigner(*designer, rec) != tv::cmOk || rec.Result == nullptr) return;
  const bool isNew = ResFile->Find(key) == nullptr;
  StoreResult(rec.Result, key);
  if (plugin.StoredType != 0) ResFile->SetObjType(key, plugin.StoredType);
  if (isNew)
    InsertListed(ResFile->Find(key));
  else if (Resources != nullptr)
    Resources->DrawView();
}

// ---- delete, copy, cut, paste ----

void TResourceManager::Delete(bool confirm) {
  resfile::TResourceItem* entry = FocusedEntry();
  if (entry == nullptr) return;
  const std::string key = entry->Key;
  if (confirm &&
      Services().Message(ids::msgConfirmDelete, app::mfConfirmYesNoCancel, {key}) != tv::cmYes)
    return;
  RecordUndo(key);
  TResourceList* list = Resources->Entries();
  const int index = list->IndexOfKey(key);
  // The list lets go of the entry before the index frees it.
  if (index >= 0) list->AtTake(index);
  ResFile->Delete(key);
  Resources->SetRange(list->Count());
  if (list->Count() > 0) Resources->FocusItemNum(std::min(index, list->Count() - 1));
  Resources->DrawView();
  ShowTexts();
  Modified = true;
}

bool TResourceManager::Copy() {
  resfile::TResourceItem* entry = FocusedEntry();
  if (entry == nullptr) return false;
  tv::TStream& s = ResFile->Stream();
  const std::string key = entry->Key;
  std::optional<uint16_t> type = ResFile->StoredType(*entry);
  s.Reset();
  std::optional<TResourceKind> kind = designers::KindOfType(type.value_or(0));
  if (!kind) {
    Services().Message(ids::msgUnknownType, app::mfErrorOk);
    return false;
  }
  std::string description = key;
  if (Services().InputBox("Enter description", "~D~escription", description,
                          uint8_t(resfile::MaxKeyLength)) != tv::cmOk)
    return false;
  std::unique_ptr<tv::TObject> copied = designers::ClipboardForm(*kind, *ResFile, *entry);
  if (s.Status != tv::stOk) {
    ReportReadFailure(s, key);
    return false;
  }
  if (copied == nullptr) {
    Services().Message(ids::msgUnknownType, app::mfErrorOk);
    return false;
  }
  Services().AddToClipboard(std::move(copied), description);
  return true;
}

void TResourceManager::Cut() {
  if (Copy()) Delete(false);
}

void TResourceManager::Paste() {
  std::optional<app::TPasteChoice> choice =
      Services().SelectClipboardEntry(designers::PasteTypes(Filter));
  if (!choice || choice->Object == nullptr) return;
  std::string key = choice->Description.substr(0, resfile::MaxKeyLength);
  if (!AskKey(key) || !KeyFree(key)) return;
  switch (designers::StoreClipboardForm(*choice->Object, *ResFile, key)) {
    case designers::TPasteResult::Stored:
      break;
    case designers::TPasteResult::Unknown:
      Services().Message(ids::msgUnknownType, app::mfErrorOk);
      return;
    case designers::TPasteResult::TooLarge:
      Services().OutOfMemory();
      return;
  }
  tv::TStream& s = ResFile->Stream();
  if (s.Status != tv::stOk) {
    const int16_t status = s.Status;
    const int16_t info = s.ErrorInfo;
    s.Reset();
    // Nothing half-written stays under the new key.
    ResFile->Delete(key);
    if (status == tv::stPutError)
      Services().Message(ids::msgUnregisteredType, app::mfErrorOk, {int32_t(uint16_t(info))});
    else
      Services().OutOfMemory();
    return;
  }
  Modified = true;
  InsertListed(ResFile->Find(key));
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
  Filter = designers::KindFromNumber(*chosen);
  FillList();
}

// ---- saving and the file operations ----

bool TResourceManager::Save() {
  if (FileName == UntitledFileName) return SaveAs();
  app::TServices& services = Services();
  services.ShowStatus(tv::FormatStr(services.MessageText(ids::msgSaving), {FileName}));
  resfile::TFileResult result = resfile::Save(*ResFile, FileName);
  if (!result.Ok()) {
    services.ClearStatus();
    services.Error("The file " + FileName + " was not saved: " + result.Detail);
    return false;
  }
  FillList();
  services.ShowStatus(services.MessageText(ids::msgWritingConstants));
  constants::TSaveResult tables =
      constants::SaveTables(FileName, services.StoreConstants(), Tables);
  services.ClearStatus();
  if (tables == constants::TSaveResult::Failed)
    services.Error("The constant file " + constants::CtfFileName(FileName) + " was not written.");
  else
    Tables.Modified = false;
  Modified = false;
  return true;
}

bool TResourceManager::SaveAs() {
  std::string name;
  do {
    name.clear();
    Services().SelectFile(name, "Save File As", "*.RES", 10087, 109, true);
    if (name.empty()) return false;
  } while (InCapitals(name) == UntitledFileName);
  const std::string old = FileName;
  FileName = name;
  if (!Save()) {
    FileName = old;
    return false;
  }
  ShowTexts();
  return true;
}

void TResourceManager::SaveAll() {
  std::vector<TResourceManager*> windows;
  if (Owner != nullptr) {
    for (tv::TView* v : Owner->Subviews())
      if (auto* w = dynamic_cast<TResourceManager*>(v)) windows.push_back(w);
  } else {
    windows.push_back(this);
  }
  for (TResourceManager* w : windows)
    if (w->Modified) w->Save();
}

void TResourceManager::Pack() {
  resfile::TFileResult result = resfile::Pack(*ResFile);
  if (!result.Ok()) {
    ReportFileResult(result, "The resources were not packed");
    return;
  }
  Modified = true;
  FillList();
}

void TResourceManager::Merge() {
  app::TServices& services = Services();
  const std::string name = SelectExistingFile("Merge with File", "*.RES", 10289, 103);
  if (name.empty()) return;
  auto onDuplicate = [&services](const std::string& key) -> std::optional<std::string> {
    std::string text = key;
    for (;;) {
      if (services.InputBox("Duplicated key", "~N~ew key", text, uint8_t(resfile::MaxKeyLength)) !=
          tv::cmOk)
        return std::nullopt;
      if (!text.empty()) return text;
      services.Message(ids::msgKeyNotUnique, app::mfErrorOk);
      text = key;
    }
  };
  resfile::TFileResult result = resfile::Merge(*ResFile, name, onDuplicate);
  ReportFileResult(result, "The file " + name + " was not merged completely");
  if (result.Ok() || result.Error == resfile::TFileError::Damaged ||
      result.Error == resfile::TFileError::ReadError)
    Modified = true;
  FillList();
}

void TResourceManager::Append() {
  const std::string exe = SelectExistingFile("Append Res file to", "*.EXE", 10290, 104);
  if (exe.empty()) return;
  ReportFileResult(resfile::Append(*ResFile, exe), "The resources were not appended to " + exe);
}

// ---- closing and selection ----

bool TResourceManager::Valid(uint16_t command) {
  if (LoadFailed) return false;
  if (command != tv::cmClose && command != tv::cmQuit && command != tv::cmCancel)
    return TResourceManagerBase::Valid(command);
  bool valid = true;
  if (Modified || Tables.Modified) {
    switch (Services().Message(ids::msgSaveModified, app::mfInformationYesNoCancel,
                               {NameAndExtension(FileName)})) {
      case tv::cmYes:
        Save();
        valid = !Modified && !Tables.Modified;
        break;
      case tv::cmNo:
        break;
      default:
        valid = false;
        break;
    }
  }
  if (command == tv::cmClose && FileName != UntitledFileName) Services().AddRecentFile(FileName);
  return valid;
}

void TResourceManager::EnableFileCommands(bool enable) {
  tv::TCommandSet commands{tv::cmSave, tv::cmSaveAs, tv::cmSaveAll, cmSourcer};
  for (uint16_t c = cmEditCommands; c <= cmLoadKeyCodes; ++c) commands += c;
  tv::TView::SetCmdState(commands, enable);
}

void TResourceManager::SetState(uint16_t aState, bool enable) {
  TResourceManagerBase::SetState(aState, enable);
  if ((aState & tv::sfSelected) == 0) return;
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
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TResourceManager>(65090);
  return rec;
}

void RegisterResourceManager() {
  tv::ReplaceRegistration(ResourceManagerRec());
  tv::ReplaceRegistration(ResourceListBoxRec());
  tv::ReplaceRegistration(ResourceInfoDlgRec());
  // Undo actions report through the same shell services as the window.
  undo::TUndoServices& undo = undo::UndoServices();
  undo.Warning = [](uint16_t number) { app::Services().Message(number, app::mfWarningOk); };
  undo.ShowStatus = [](const std::string& text) { app::Services().ShowStatus(text); };
}

// ---- the application's forms of Strip and Append ----

void StripResource() {
  const std::string exe = SelectExistingFile("Strip Resource", "*.EXE", 10292, 116);
  if (exe.empty()) return;
  ReportFileResult(resfile::Strip(exe), "The resources were not stripped off " + exe);
}

void AppendResource() {
  app::TServices& services = Services();
  const std::string res = SelectExistingFile("Res file to Append", "*.RES", 10293, 117);
  if (res.empty()) return;
  std::unique_ptr<resfile::TResourceFile> source;
  resfile::TFileResult opened = resfile::OpenForReading(res, source);
  if (!opened.Ok() || source == nullptr || !source->HasBlock()) {
    services.Message(ids::msgNoResources, app::mfErrorOk);
    return;
  }
  const std::string exe = SelectExistingFile("Append Res file to", "*.EXE", 10290, 104);
  if (exe.empty()) return;
  ReportFileResult(resfile::Append(*source, exe), "The resources were not appended to " + exe);
}

}  // namespace korm::manager
