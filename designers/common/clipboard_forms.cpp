// Resources to and from their clipboard forms.
#include "designers/common/clipboard_forms.hpp"

#include "streams/program_collections.hpp"
#include "streams/string_list_record.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"
#include "tv/view.hpp"

namespace korm::designers {

namespace {

// The strings of a stored string list record; a damaged one sets the
// stream's status.
std::unique_ptr<streams::TStringEntryCollection> ReadStrings(tv::TStream& s) {
  // The record must hold at least its type word and one more word.
  if (s.GetSize() < 4) {
    s.Error(tv::stReadError, 0);
    return nullptr;
  }
  // Steps over the type word. The other kinds leave it in place because Get reads it to find the
  // class.
  s.Seek(2);
  auto strings = std::make_unique<streams::TStringEntryCollection>();
  // A key stored twice keeps its first string.
  if (streams::ReadStringTable(s, *strings, nullptr) != streams::TReadResult::Ok) {
    // ClipboardForm recognises damage by the stream status alone, so a failure that did not set
    // one is given one here.
    if (s.Status == tv::stOk) s.Error(tv::stReadError, 0);
    return nullptr;
  }
  return strings;
}

// The clipboard form of a stored record of kind.
std::unique_ptr<tv::TObject> MakeForm(TResourceKind kind, tv::TStream& s) {
  switch (kind) {
    case rkMenu: {
      std::unique_ptr<tv::TObject> view = s.Get();
      if (auto* menu = dynamic_cast<tv::TMenuView*>(view.get()))
        return std::make_unique<streams::TMenuItemsClipEntry>(tv::CopyMenu(menu->GetMenu()));
      // An object of another class gives null with the status still good, which keeps it apart
      // from a read error.
      return nullptr;
    }
    case rkStatusLine: {
      std::unique_ptr<tv::TObject> view = s.Get();
      if (auto* line = dynamic_cast<tv::TStatusLine*>(view.get()))
        return std::make_unique<streams::TStatusDefsClipEntry>(
            tv::CopyStatusDefs(line->Defs.get()));
      return nullptr;
    }
    case rkStringList:
      return ReadStrings(s);
    case rkDialog:
    case rkSubview:
      return s.Get();
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<tv::TObject> ClipboardForm(TResourceKind kind, resfile::TResourceFile& rf,
                                           const resfile::TResourceItem& entry) {
  // Read from the entry's bytes alone, so that a damaged record fails instead
  // of reading on into the resources behind it.
  std::unique_ptr<tv::TMemoryStream> record = rf.StoredRecord(entry);
  if (record == nullptr) {
    rf.Stream().Error(tv::stReadError, 0);
    return nullptr;
  }
  std::unique_ptr<tv::TObject> form = MakeForm(kind, *record);
  // Tested before the form is used, so a partly read object is dropped. The error moves to the
  // container's stream because the record's own stream ends with this function.
  if (record->Status != tv::stOk) {
    rf.Stream().Error(record->Status, record->ErrorInfo);
    return nullptr;
  }
  // Also covers a null form, for which the cast gives null.
  if (auto* copied = dynamic_cast<streams::TCopiedResource*>(form.get()))
    copied->StoredImage = record->Bytes();
  return form;
}

TPasteResult StoreClipboardForm(const tv::TObject& form, resfile::TResourceFile& rf,
                                const std::string& key) {
  const auto* copied = dynamic_cast<const streams::TCopiedResource*>(&form);
  // The stored bytes take precedence over rebuilding the resource. A form without them is rebuilt
  // from its contents in the branches below.
  if (copied != nullptr && !copied->StoredImage.empty()) {
    rf.PutBuffer(copied->StoredImage.data(), key, copied->StoredImage.size());
  } else if (auto* items = dynamic_cast<const streams::TMenuItemsClipEntry*>(&form)) {
    // The bar frees its menu when it goes, so it is given a copy. The form stays whole and can be
    // pasted again.
    tv::TMenuBar bar(tv::TRect(0, 0, 80, 1), tv::CopyMenu(items->Menu.get()));
    rf.Put(&bar, key);
  } else if (auto* defs = dynamic_cast<const streams::TStatusDefsClipEntry*>(&form)) {
    tv::TStatusLine line(tv::TRect(0, 24, 80, 25), tv::CopyStatusDefs(defs->Defs.get()));
    rf.Put(&line, key);
  } else if (auto* strings = dynamic_cast<const streams::TStringEntryCollection*>(&form)) {
    std::unique_ptr<tv::TStrListMaker> maker = streams::MakeStringList(*strings);
    // Leaves before anything is written, so the container is unchanged.
    if (maker == nullptr) return TPasteResult::TooLarge;
    tv::TMemoryStream image;
    // The type word is written by hand because the record must load as a string list, not as the
    // maker that produces it.
    image.WriteWord(52);
    maker->Store(image);
    rf.PutBuffer(image.Bytes().data(), key, image.Bytes().size());
  } else if (dynamic_cast<const tv::TView*>(&form) != nullptr) {
    rf.Put(&form, key);
  } else {
    return TPasteResult::Unknown;
  }
  return TPasteResult::Stored;
}

}  // namespace korm::designers
