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

// The strings of a stored string list; a damaged record sets the stream's
// status.
std::unique_ptr<streams::TStringEntryCollection> ReadStrings(resfile::TResourceFile& rf,
                                                             const resfile::TResourceItem& entry) {
  tv::TStream& s = rf.Stream();
  if (!rf.EntryInStream(entry) || entry.Size < 4) {
    s.Error(tv::stReadError, 0);
    return nullptr;
  }
  s.Seek(rf.BasePos + entry.Pos + 2);
  auto strings = std::make_unique<streams::TStringEntryCollection>();
  // A key stored twice keeps its first string.
  if (streams::ReadStringTable(s, *strings, nullptr) != streams::TReadResult::Ok) {
    if (s.Status == tv::stOk) s.Error(tv::stReadError, 0);
    return nullptr;
  }
  return strings;
}

}  // namespace

namespace {

std::unique_ptr<tv::TObject> MakeForm(TResourceKind kind, resfile::TResourceFile& rf,
                                      const resfile::TResourceItem& entry) {
  switch (kind) {
    case rkMenu: {
      std::unique_ptr<tv::TObject> view = rf.Get(entry.Key);
      if (auto* menu = dynamic_cast<tv::TMenuView*>(view.get()))
        return std::make_unique<streams::TMenuItemsClipEntry>(tv::CopyMenu(menu->GetMenu()));
      return nullptr;
    }
    case rkStatusLine: {
      std::unique_ptr<tv::TObject> view = rf.Get(entry.Key);
      if (auto* line = dynamic_cast<tv::TStatusLine*>(view.get()))
        return std::make_unique<streams::TStatusDefsClipEntry>(
            tv::CopyStatusDefs(line->Defs.get()));
      return nullptr;
    }
    case rkStringList:
      return ReadStrings(rf, entry);
    case rkDialog:
    case rkSubview:
      return rf.Get(entry.Key);
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<tv::TObject> ClipboardForm(TResourceKind kind, resfile::TResourceFile& rf,
                                           const resfile::TResourceItem& entry) {
  std::unique_ptr<tv::TObject> form = MakeForm(kind, rf, entry);
  if (auto* copied = dynamic_cast<streams::TCopiedResource*>(form.get()))
    if (std::optional<std::vector<uint8_t>> bytes = rf.StoredBytes(entry))
      copied->StoredImage = std::move(*bytes);
  return form;
}

TPasteResult StoreClipboardForm(const tv::TObject& form, resfile::TResourceFile& rf,
                                const std::string& key) {
  const auto* copied = dynamic_cast<const streams::TCopiedResource*>(&form);
  if (copied != nullptr && !copied->StoredImage.empty()) {
    rf.PutBuffer(copied->StoredImage.data(), key, copied->StoredImage.size());
  } else if (auto* items = dynamic_cast<const streams::TMenuItemsClipEntry*>(&form)) {
    tv::TMenuBar bar(tv::TRect(0, 0, 80, 1), tv::CopyMenu(items->Menu.get()));
    rf.Put(&bar, key);
  } else if (auto* defs = dynamic_cast<const streams::TStatusDefsClipEntry*>(&form)) {
    tv::TStatusLine line(tv::TRect(0, 24, 80, 25), tv::CopyStatusDefs(defs->Defs.get()));
    rf.Put(&line, key);
  } else if (auto* strings = dynamic_cast<const streams::TStringEntryCollection*>(&form)) {
    std::unique_ptr<tv::TStrListMaker> maker = streams::MakeStringList(*strings);
    if (maker == nullptr) return TPasteResult::TooLarge;
    tv::TMemoryStream image;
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
