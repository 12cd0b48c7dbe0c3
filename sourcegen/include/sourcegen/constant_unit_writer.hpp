// The Sourcer's constant unit: the constant tables of a resource file as
// Pascal constants.
//
// "unit U;", "interface", "const", then one line per constant in table order,
// two spaces, the name padded to 20 characters, " = ", the value right-aligned
// in 5 decimal places and ";"; with every table each one follows a comment
// line naming it. Then "implementation" and "end.".
#pragma once

#include <cstdint>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"

namespace korm::sourcegen {

// Which tables the unit declares, in the order of the choices of the
// option dialog.
enum class TConstantChoice : uint8_t { Commands, HelpContexts, KeyCodes, All };

void WriteConstantUnit(TSourceWriter& out, std::string_view unitFileName, TConstantChoice choice,
                       const TSourceTables& tables);

}  // namespace korm::sourcegen
