// Reading the resources of a file for the generators, and the dispatch to
// the generator of each kind.
#include "sourcegen/source_resources.hpp"

#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/menu_writer.hpp"
#include "sourcegen/status_line_writer.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "sourcegen/subview_writer.hpp"
#include "streams/resource_kinds.hpp"
#include "streams/string_list_record.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"

namespace korm::sourcegen {

namespace {

// A string list record read into entries; null when it is damaged.
std::unique_ptr<tv::TObject> ReadStringList(tv::TStream& s) {
  // Consumed here so that ReadStringTable starts at the table itself.
  s.ReadWord();  // the ObjType
  auto entries = std::make_unique<streams::TStringEntryCollection>();
  if (streams::ReadStringTable(s, *entries, {}) != streams::TReadResult::Ok) return nullptr;
  return entries;
}

// Whether the object read is of the class its kind needs.
bool OfKind(const tv::TObject& object, TSourceKind kind) {
  // The test is by base class, so derived classes pass too: a Subview may be any TView, and a Menu
  // either a bar or a popup.
  switch (kind) {
    case TSourceKind::Menu:
      return dynamic_cast<const tv::TMenuView*>(&object) != nullptr;
    case TSourceKind::StatusLine:
      return dynamic_cast<const tv::TStatusLine*>(&object) != nullptr;
    case TSourceKind::StringList:
      return dynamic_cast<const streams::TStringEntryCollection*>(&object) != nullptr;
    case TSourceKind::Dialog:
      return dynamic_cast<const tv::TDialog*>(&object) != nullptr;
    case TSourceKind::Subview:
      return dynamic_cast<const tv::TView*>(&object) != nullptr;
  }
  return false;
}

}  // namespace

// An unknown type and rkNone both give nullopt, which callers take to mean that there is no
// generator for the resource.
std::optional<TSourceKind> SourceKindOf(uint16_t objType) {
  std::optional<streams::TResourceKind> kind = streams::KindOfType(objType);
  if (!kind) return std::nullopt;
  switch (*kind) {
    case streams::rkDialog:
      return TSourceKind::Dialog;
    case streams::rkSubview:
      return TSourceKind::Subview;
    case streams::rkMenu:
      return TSourceKind::Menu;
    case streams::rkStatusLine:
      return TSourceKind::StatusLine;
    case streams::rkStringList:
      return TSourceKind::StringList;
    case streams::rkNone:
      break;
  }
  return std::nullopt;
}

// Has three outcomes that callers must tell apart: nullopt when the type can't be read or has no
// generator, a resource with a null Object when the record is missing or damaged, and a complete
// resource. WriteBuilder skips the first and reports the second as left out.
std::optional<TSourceResource> ReadSourceResource(resfile::TResourceFile& rf,
                                                  const resfile::TResourceItem& entry) {
  tv::TStream& s = rf.Stream();
  // An error left by an earlier read would otherwise make this one fail as well.
  s.Reset();
  std::optional<uint16_t> type = rf.StoredType(entry);
  std::optional<TSourceKind> kind = type ? SourceKindOf(*type) : std::nullopt;
  if (!kind) {
    s.Reset();
    return std::nullopt;
  }
  // The object is read from a memory stream of its own, so damage inside the record shows in that
  // stream's Status and not in the file's.
  std::unique_ptr<tv::TMemoryStream> record = rf.StoredRecord(entry);
  s.Reset();
  // This name may clash with that of another key; a caller that writes several resources replaces
  // it, as WriteBuilder does.
  TSourceResource r{entry.Key, PascalName(entry.Key), *kind, *type, nullptr};
  if (!record) return r;
  // A string list is read into a collection of entries, the form that WriteStringList takes,
  // instead of through Get.
  r.Object = *kind == TSourceKind::StringList ? ReadStringList(*record) : record->Get();
  // The null test must come first because OfKind is given a reference. An object that was built
  // while the stream went into error is dropped too, as its fields may be incomplete.
  if (r.Object == nullptr || record->Status != tv::stOk || !OfKind(*r.Object, *kind))
    r.Object.reset();
  return r;
}

// Object must not be null and must be of the class that Kind stands for, since the casts below are
// unchecked. ReadSourceResource ensures the class through OfKind, but the caller has to test for
// null.
void WriteResource(TSourceWriter& out, const TSourceResource& resource, uint16_t options,
                   const TSourceTables& tables) {
  const tv::TObject& object = *resource.Object;
  switch (resource.Kind) {
    case TSourceKind::Menu:
      WriteMenu(out, static_cast<const tv::TMenuView&>(object), resource.Name, options, tables);
      break;
    case TSourceKind::StatusLine:
      WriteStatusLine(out, static_cast<const tv::TStatusLine&>(object), resource.Name, options,
                      tables);
      break;
    case TSourceKind::StringList:
      WriteStringList(out, static_cast<const streams::TStringEntryCollection&>(object),
                      resource.Name, options, tables);
      break;
    case TSourceKind::Dialog:
      GenerateDialog(out, static_cast<const tv::TDialog&>(object), resource.Name, options, tables);
      break;
    case TSourceKind::Subview:
      WriteSubview(out, static_cast<const tv::TView&>(object), resource.Name, options, tables);
      break;
  }
}

}  // namespace korm::sourcegen
