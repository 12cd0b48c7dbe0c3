// Pascal source that builds a single control (a subview resource) in code.
//
// With gpDeclarations "function MakeN: PView;" is written; with gpCode the
// function, which creates the control as the dialog generator writes one
// control, into the variable Control and without inserting it into an owner
// (so without labels and history icon); a label, which links no control when
// it stands alone, is created with its text and nil. Besides Control and R
// it declares the variables that code uses: V for an input line's
// validator, Strs for the strings of a lookup validator.
#pragma once

#include <cstdint>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/view.hpp"

namespace korm::sourcegen {

void WriteSubview(TSourceWriter& out, const tv::TView& view, std::string_view name, uint16_t passes,
                  const TSourceTables& tables);

}  // namespace korm::sourcegen
