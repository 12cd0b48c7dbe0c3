// The dispatch of the Sourcer's choices to the writers.
#include "sourcegen/sourcer.hpp"

#include "sourcegen/program_writers.hpp"
#include "sourcegen/source_resources.hpp"

namespace korm::sourcegen {

void WriteSourcerOutput(TSourceWriter& out, resfile::TResourceFile& rf,
                        std::string_view resFileName, std::string_view outFileName,
                        const TSourcerRequest& request, const TSourceTables& tables,
                        const TGenerationTime& when) {
  auto unit = [&](TSourceKind kind, uint16_t options) {
    WriteUnit(out, rf, kind, outFileName, request.FirstObjType, options, tables, when);
  };
  switch (request.Choice) {
    case TSourcerChoice::Skeleton:
      WriteSkeleton(out, rf, outFileName, resFileName);
      break;
    case TSourcerChoice::Builder:
      WriteBuilder(out, rf, outFileName, resFileName, tables);
      break;
    case TSourcerChoice::Dialogs:
      unit(TSourceKind::Dialog, request.Options);
      break;
    case TSourcerChoice::Menus:
      unit(TSourceKind::Menu, 0);
      break;
    case TSourcerChoice::StatusLines:
      unit(TSourceKind::StatusLine, 0);
      break;
    case TSourcerChoice::Subviews:
      unit(TSourceKind::Subview, 0);
      break;
    case TSourcerChoice::StringTables:
      unit(TSourceKind::StringList, request.Options);
      break;
    case TSourcerChoice::Constants:
      WriteConstantUnit(out, outFileName, request.Tables, tables);
      break;
  }
}

namespace {

// Whether the choice's output holds the resources of kind.
bool Holds(TSourcerChoice choice, TSourceKind kind) {
  switch (choice) {
    case TSourcerChoice::Builder:
      return true;
    case TSourcerChoice::Dialogs:
      return kind == TSourceKind::Dialog;
    case TSourcerChoice::Menus:
      return kind == TSourceKind::Menu;
    case TSourcerChoice::StatusLines:
      return kind == TSourceKind::StatusLine;
    case TSourcerChoice::Subviews:
      return kind == TSourceKind::Subview;
    case TSourcerChoice::StringTables:
      return kind == TSourceKind::StringList;
    case TSourcerChoice::Skeleton:
    case TSourcerChoice::Constants:
      break;
  }
  return false;
}

}  // namespace

std::vector<std::string> LeftOutResources(resfile::TResourceFile& rf, TSourcerChoice choice) {
  std::vector<std::string> keys;
  for (int i = 0; i < rf.Count(); ++i) {
    const resfile::TResourceItem& entry = *rf.At(i);
    std::optional<uint16_t> type = rf.StoredType(entry);
    rf.Stream().Reset();
    std::optional<TSourceKind> kind = type ? SourceKindOf(*type) : std::nullopt;
    if (kind && Holds(choice, *kind) && !ReadSourceResource(rf, entry)) keys.push_back(entry.Key);
  }
  return keys;
}

}  // namespace korm::sourcegen
