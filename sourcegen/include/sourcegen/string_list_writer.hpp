// Pascal source that builds a string list in code with a TStrListMaker.
//
// With gpDeclarations "function MakeN: PStrListMaker;" is written; with
// gpCode the function, which creates the maker with the string block size
// (the sum of length + 1 over the strings) and the number of index records
// (a record starts at the first key, at every key that does not follow the
// one before, and after 16 keys), then puts each string under its key in key
// order.
#pragma once

#include <cstdint>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "streams/program_collections.hpp"
#include "streams/string_list_record.hpp"

namespace korm::sourcegen {

// How WriteStringList writes the keys (besides the pass bits).
enum : uint16_t {
  skHelpCtxNames = 0x40,  // the help context's name, else "$" and four hexadecimal digits
  skDecimal = 0x80,       // decimal
  skHexadecimal = 0x100,  // "$" and four hexadecimal digits (also when none is chosen)
};

void WriteStringList(TSourceWriter& out, const streams::TStringEntryCollection& entries,
                     std::string_view name, uint16_t options, const TSourceTables& tables);

}  // namespace korm::sourcegen
