// Where the string list designer's "Write to ~s~ource file" hands the table:
// the source generator puts its string list writer in force here. While none
// is, the command stays disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "designers/string_list/string_table.hpp"
#include "tv/stream.hpp"

namespace korm::designers {

// Writes the Make function of the table named name to out; options are the
// key choice (0x40 help context names, 0x80 decimal, 0x100 hexadecimal) plus
// the pass bits (0x02: the function body).
using TStringListWriter =
    std::function<void(tv::TStream& out, const TStringEntryCollection& entries,
                       const std::string& name, uint16_t options)>;

// The writer in force; empty while there is none.
TStringListWriter& StringListWriter();

}  // namespace korm::designers
