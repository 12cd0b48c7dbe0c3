// The dispatch of the Sourcer's choices to the writers.
#include "sourcegen/sourcer.hpp"

#include "sourcegen/program_writers.hpp"

namespace korm::sourcegen {

// Runs the one writer that matches the user's choice and passes back the keys of resources it had
// to leave out. Five of the choices share WriteUnit through the local helper and differ in the
// kind and the options they hand over.
TLeftOut WriteSourcerOutput(TSourceWriter& out, resfile::TResourceFile& rf,
                            std::string_view resFileName, std::string_view outFileName,
                            const TSourcerRequest& request, const TSourceTables& tables,
                            const TGenerationTime& when) {
  auto unit = [&](TSourceKind kind, uint16_t options) {
    return WriteUnit(out, rf, kind, outFileName, request.FirstObjType, options, tables, when);
  };
  switch (request.Choice) {
    case TSourcerChoice::Skeleton:
      WriteSkeleton(out, rf, outFileName, resFileName);
      break;
    case TSourcerChoice::Builder:
      return WriteBuilder(out, rf, outFileName, resFileName, tables);
    case TSourcerChoice::Dialogs:
      return unit(TSourceKind::Dialog, request.Options);
    case TSourcerChoice::Menus:
      // Zero options mean that WriteUnit adds no registration procedure, whatever the request
      // holds.
      return unit(TSourceKind::Menu, 0);
    case TSourcerChoice::StatusLines:
      return unit(TSourceKind::StatusLine, 0);
    case TSourcerChoice::Subviews:
      return unit(TSourceKind::Subview, 0);
    case TSourcerChoice::StringTables:
      return unit(TSourceKind::StringList, request.Options);
    case TSourcerChoice::Constants:
      WriteConstantUnit(out, outFileName, request.Tables, tables);
      break;
  }
  // Reached after the skeleton and the constants, whose writers report no left-out resources here.
  return {};
}

}  // namespace korm::sourcegen
