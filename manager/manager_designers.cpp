// The designer protocol of the resource manager: editing and creating a
// resource in the designer of its kind, storing the result and recording the
// undo action of the change.
#include <algorithm>

#include "designers/common/designer_registry.hpp"
#include "manager/manager_support.hpp"
#include "manager/resource_manager.hpp"
#include "streams/program_ids.hpp"

namespace korm::manager {

using namespace detail;

namespace {

// The entry's stored bytes as a stream of their own: a designer reads a
// damaged record there and fails, instead of reading on into the resources
// behind it. Null, with the failure reported, when the entry lies outside
// the file.
std::unique_ptr<tv::TMemoryStream> RecordToEdit(resfile::TResourceFile& rf,
                                                const resfile::TResourceItem& entry) {
  std::unique_ptr<tv::TMemoryStream> record = rf.StoredRecord(entry);
  if (record == nullptr) {
    // The stream may show no error when the entry lies outside the file, so one is set to give the
    // report a failure to describe.
    if (rf.Stream().Status == tv::stOk) rf.Stream().Error(tv::stReadError, 0);
    ReportReadFailure(rf.Stream(), entry.Key);
  }
  return record;
}

}  // namespace

// ---- editing and creating ----

uint16_t TResourceManager::RunDesigner(tv::TView& designer, designers::TDesignerRec& rec) {
  // rec travels both ways: SetData hands it to the designer, and GetData collects the result after
  // cmOk. After any other answer Result is not fetched, which is why callers test both the answer
  // and the pointer.
  designer.SetData(&rec);
  const uint16_t result = ExecModal(designer);
  if (result == tv::cmOk) designer.GetData(&rec);
  return result;
}

// Must run before the resource is changed, because the action is made from the file as it stands.
// While HistoryIn is false, this window's history lies in SavedUndo and SavedRedo; it is exchanged
// in for the push and then back out, so the action does not land in another history.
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

// Takes over result, which is freed on every path once Put has written it. The stream error is
// cleared after a failure so that it does not spoil later work on the file.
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
  // rkNone asks for the kind to be found out: from the stored type of an existing entry, or from
  // the user for a new resource.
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
      // Limits the choice to the last kind, so a higher number cannot run past the range.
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

// Here the resource itself becomes the designer: it is read with the design-time classes in place
// of its own and then run as a view. An object passed in takes the place of the stored record, and
// a null entry means a new resource.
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
      // The substitution lasts only for this block. It must cover Get, but be over before a
      // failure is reported or any other object is read.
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
    } else if (std::unique_ptr<tv::TMemoryStream> record = RecordToEdit(*ResFile, *entry)) {
      {
        auto guard = designTime();
        loaded = record->Get();
      }
      if (record->Status != tv::stOk) {
        ReportReadFailure(*record, key);
        loaded.reset();
      }
    }
    // The cast gives null both for a failed load and for an object that is no view, so in either
    // case nothing is run or stored.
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
          // The record's Key is left unset for a new resource, while editing an existing one
          // passes its key.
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
  // The key is remembered as the proposal for the next new resource, even if the designer was
  // cancelled.
  LastDialogKey = key;
  Show();
}

// Here the designer is a separate view that reads the stored record through rec.Source. For a new
// resource there is no source, and the key is asked for before the designer opens.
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
  // Declared outside the block below because rec.Source only points to it, and it must live until
  // the designer has finished.
  std::unique_ptr<tv::TMemoryStream> record;
  if (entry != nullptr) {
    record = RecordToEdit(*ResFile, *entry);
    if (record == nullptr) return;
    record->Seek(2);  // behind the ObjType
    rec.Source = record.get();
    rec.Key = &key;
  }
  if (RunDesigner(*designer, rec) != tv::cmOk || rec.Result == nullptr) return;
  // Has to be asked before storing, since afterwards the key is found in either case and a new
  // resource would not be listed.
  const bool isNew = ResFile->Find(key) == nullptr;
  StoreResult(rec.Result, key);
  // The type is set on the entry that StoreResult has just written, so this cannot come earlier.
  if (plugin.StoredType != 0) ResFile->SetObjType(key, plugin.StoredType);
  if (isNew)
    InsertListed(ResFile->Find(key));
  else if (Resources != nullptr)
    Resources->DrawView();
}

}  // namespace korm::manager
