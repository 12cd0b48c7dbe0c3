// Pascal source that builds a status line in code.
//
// With gpDeclarations "function MakeN: PStatusLine;" is written; with gpCode
// the function, which assigns R (0, 24, 80, 25) and creates the status line
// over NewStatusDef(min, max, NewStatusKey(text, key code, command, ...), ...)
// chains, each closed by "nil" and one ")" per element. Help contexts, key
// codes and commands are written by name where the tables know them (key
// codes as "$" and four hexadecimal digits otherwise).
#pragma once

#include <cstdint>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/status_line.hpp"

namespace korm::sourcegen {

void WriteStatusLine(TSourceWriter& out, const tv::TStatusLine& line, std::string_view name,
                     uint16_t passes, const TSourceTables& tables);

}  // namespace korm::sourcegen
