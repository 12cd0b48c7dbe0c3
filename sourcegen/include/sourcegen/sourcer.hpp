// The Sourcer's eight outputs for one resource file, as the Sourcer dialog
// and kormres choose them.
#pragma once

#include <cstdint>
#include <string_view>

#include "resfile/resource_file.hpp"
#include "sourcegen/constant_unit_writer.hpp"
#include "sourcegen/generation.hpp"
#include "sourcegen/source_resources.hpp"
#include "sourcegen/source_writer.hpp"
#include "sourcegen/unit_writer.hpp"

namespace korm::sourcegen {

// In the order of the Sourcer dialog's choices.
enum class TSourcerChoice : uint8_t {
  Skeleton,
  Builder,
  Dialogs,
  Menus,
  StatusLines,
  Subviews,
  StringTables,
  Constants,
};

struct TSourcerRequest {
  TSourcerChoice Choice = TSourcerChoice::Skeleton;
  // Dialogs: the generator options 0x04, 0x20 and the unit's 0x08, 0x10;
  // string tables: the key choice 0x40, 0x80 or 0x100.
  uint16_t Options = 0;
  uint16_t FirstObjType = 1000;
  TConstantChoice Tables = TConstantChoice::Commands;
};

// Writes the output into out; resFileName is the resource file's name (the
// programs open it), outFileName the output's (it names the unit or
// program). Returns the resources the output holds but left out because they
// cannot be read (a damaged record, an object type without a reader), for the
// caller to name.
TLeftOut WriteSourcerOutput(TSourceWriter& out, resfile::TResourceFile& rf,
                            std::string_view resFileName, std::string_view outFileName,
                            const TSourcerRequest& request, const TSourceTables& tables,
                            const TGenerationTime& when = TGenerationTime::Now());

}  // namespace korm::sourcegen
