// The three kinds of constant table and their built-in contents, which the
// program's resource file carries as "Commands", "HelpCtx" and "KeyCodes".
#pragma once

#include <memory>
#include <string_view>

#include "constants/constant_table.hpp"

namespace korm::constants {

enum class TTableKind { Commands = 1, HelpCtxs = 2, KeyCodes = 3 };

inline constexpr TTableKind AllTableKinds[] = {TTableKind::Commands, TTableKind::HelpCtxs,
                                               TTableKind::KeyCodes};

struct TTableInfo {
  std::string_view Prefix;      // what the names begin with in Pascal source, upper case
  std::string_view BuiltinKey;  // key in the program's resource file
  std::string_view FileKey;     // key in a constant file
  bool HexList;                 // pick lists show the values in hexadecimal
};

const TTableInfo& TableInfo(TTableKind kind);

// The built-in table: Commands (38 constants, Limit 40), HelpCtxs (23, Limit
// 30), KeyCodes (120, Limit 120), each with Delta 10.
std::unique_ptr<TConstantTable> MakeDefaultTable(TTableKind kind);

}  // namespace korm::constants
