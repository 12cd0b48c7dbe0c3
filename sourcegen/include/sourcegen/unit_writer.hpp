// The Sourcer's units: every resource of one kind of a resource file as a
// Pascal unit.
//
// Layout: "unit U;", the interface with a comment naming the Sourcer and the
// date and time of the run, the uses clause; the declarations of every
// resource of the kind (in index order); with goRegistrationRecord (or
// goRegistrationProcedure, which registers them) a TStreamRec constant per
// dialog, their ObjTypes counting up from the first one in the alphabetical
// order of the names, each dialog then declared as its own object type with
// its methods, which the record names; with goRegistrationProcedure
// the declaration of "RegisterU"; then the implementation with the code of
// every resource (in index order) and the procedure, which registers the
// records in that alphabetical order; "end.".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resfile/resource_file.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/generation.hpp"
#include "sourcegen/source_resources.hpp"
#include "sourcegen/source_writer.hpp"

namespace korm::sourcegen {

// When the unit was written, as the country settings write date and time.
struct TGenerationTime {
  std::string Date;  // 8 characters
  std::string Time;  // the clock's 9 characters
  static TGenerationTime Now();
};

// U, the unit's name, is the output file's name without directory and
// extension, made an identifier. The dialog generator gets the inherited
// methods and transfer record bits of options, the string list generator its
// key choice. Returns the resources of the kind it left out because they
// cannot be read.
TLeftOut WriteUnit(TSourceWriter& out, resfile::TResourceFile& rf, TSourceKind kind,
                   std::string_view unitFileName, uint16_t firstObjType, uint16_t options,
                   const TSourceTables& tables,
                   const TGenerationTime& when = TGenerationTime::Now());

}  // namespace korm::sourcegen
