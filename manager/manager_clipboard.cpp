// Copy, cut and paste of whole resources through the clipboard, in the
// clipboard forms of their kinds.
#include "designers/common/clipboard_forms.hpp"
#include "manager/manager_support.hpp"
#include "manager/resource_manager.hpp"
#include "streams/program_ids.hpp"

namespace korm::manager {

using namespace detail;

// ---- copy, cut, paste ----

bool TResourceManager::Copy() {
  resfile::TResourceItem* entry = FocusedEntry();
  if (entry == nullptr) return false;
  tv::TStream& s = ResFile->Stream();
  const std::string key = entry->Key;
  std::optional<uint16_t> type = ResFile->StoredType(*entry);
  // A failed read of the type shows up as a missing type and is reported as unknown below. Its
  // error is cleared here so that the status check after ClipboardForm sees only that call's
  // failures.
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
  // The resource is deleted only once its copy is in the clipboard; a cancelled description or a
  // failed read leaves it in place.
  if (Copy()) Delete(false);
}

void TResourceManager::Paste() {
  std::optional<app::TPasteChoice> choice =
      Services().SelectClipboardEntry(designers::PasteTypes(Filter));
  if (!choice || choice->Object == nullptr) return;
  // The clipboard description serves as the proposed key, cut to the longest length a key may
  // have.
  std::string key = choice->Description.substr(0, resfile::MaxKeyLength);
  // The key is settled before anything is written, so giving up here leaves the file as it was.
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
    // Both values are saved first because Reset clears the error, and the error must be cleared
    // before the file is used again for the deletion.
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
  // Reached only after a complete store, so a failed paste does not mark the file as changed.
  Modified = true;
  InsertListed(ResFile->Find(key));
}

}  // namespace korm::manager
