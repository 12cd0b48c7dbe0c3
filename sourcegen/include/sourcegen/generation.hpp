// What every Pascal source generator takes: the pass bits that choose between
// declarations and code, and the constant tables that give values their
// names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "constants/constant_file.hpp"
#include "constants/constant_table.hpp"

namespace korm::sourcegen {

// The pass bits of a generator call.
enum : uint16_t {
  gpDeclarations = 0x01,  // the forward declaration of the Make function
  gpCode = 0x02,          // the Make function itself
};

// The tables whose names generated source uses for commands, help contexts
// and key codes. A null table names nothing: its values are written as
// numbers. The tables stay their owner's.
struct TSourceTables {
  const constants::TConstantTable* Commands = nullptr;
  const constants::TConstantTable* HelpCtxs = nullptr;
  const constants::TConstantTable* KeyCodes = nullptr;

  static TSourceTables Of(const constants::TConstantTables& tables);

  // The constant's name, or the value in decimal.
  std::string Command(uint16_t value) const;
  std::string HelpCtx(uint16_t value) const;
  // The constant's name, or "$" and four upper-case hexadecimal digits.
  std::string KeyCode(uint16_t value) const;
  std::string HexHelpCtx(uint16_t value) const;
};

// The resource key as a Pascal identifier: letters, digits and "_" stay,
// every other character becomes "_", and a key that starts with a digit (or
// is empty) gets a leading "_". Keys that are identifiers already stay as
// they are.
std::string PascalName(std::string_view key);

// The file's name without its directory and its extension: the name of the
// unit or program written into it.
std::string ModuleName(std::string_view fileName);
// The file's name and extension without its directory.
std::string BaseName(std::string_view fileName);

}  // namespace korm::sourcegen
