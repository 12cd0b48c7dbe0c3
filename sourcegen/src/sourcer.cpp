// The dispatch of the Sourcer's choices to the writers.
#include "sourcegen/sourcer.hpp"

#include "sourcegen/program_writers.hpp"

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

}  // namespace korm::sourcegen
