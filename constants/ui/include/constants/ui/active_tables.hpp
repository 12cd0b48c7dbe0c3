// The constant tables in force for every lookup: those of the resource manager
// window that was selected last, or the built-in tables while there is none.
#pragma once

#include "constants/constant_file.hpp"
#include "constants/default_tables.hpp"

namespace korm::constants {

// The resource manager window sets its tables when it is selected. The
// tables stay the window's; the window takes them out of force
// (ClearActiveTables) before it frees them.
void SetActiveTables(TConstantTables* tables);
// Takes tables out of force when they are the ones in force; other tables
// stay as they are.
void ClearActiveTables(const TConstantTables* tables);
// The tables in force, or null while no window has set any.
TConstantTables* ActiveTables();

// The table of the kind that lookups use: the active window's, or the
// built-in one when no window set its tables or its table is missing.
const TConstantTable* TableInForce(TTableKind kind);
// The same for a table number as number fields store it (1 commands, 2 help
// contexts, 3 key codes); null for any other number.
const TConstantTable* TableInForce(int16_t tableNumber);

}  // namespace korm::constants
