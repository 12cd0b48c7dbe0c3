// The process-wide choice of the constant tables in force.
#include "constants/ui/active_tables.hpp"

#include <array>
#include <memory>

namespace korm::constants {

namespace {

// Keeps one process-wide pointer to the tables in force and answers lookups from it, with the
// built-in tables as fallback. The pointer is borrowed, so its owner must call ClearActiveTables
// before freeing the tables. There is no locking around it.
TConstantTables*& Active() {
  static TConstantTables* active = nullptr;
  return active;
}

const TConstantTable* BuiltinTable(TTableKind kind) {
  static std::array<std::unique_ptr<TConstantTable>, 3> builtins;
  auto& table = builtins[size_t(kind) - 1];
  // Built at the first request and then kept, so the pointer returned stays valid until the
  // program's statics are destroyed.
  if (table == nullptr) table = MakeDefaultTable(kind);
  return table.get();
}

}  // namespace

void SetActiveTables(TConstantTables* tables) {
  Active() = tables;
}

void ClearActiveTables(const TConstantTables* tables) {
  // The comparison keeps a window that closes late from clearing tables another one has set since.
  if (Active() == tables) Active() = nullptr;
}

TConstantTables* ActiveTables() {
  return Active();
}

const TConstantTable* TableInForce(TTableKind kind) {
  if (const TConstantTables* tables = Active()) {
    if (const TConstantTable* table = tables->Table(kind)) return table;
  }
  return BuiltinTable(kind);
}

const TConstantTable* TableInForce(int16_t tableNumber) {
  // The check must precede the cast, because the kind becomes an array index in BuiltinTable.
  if (tableNumber < 1 || tableNumber > 3) return nullptr;
  return TableInForce(TTableKind(tableNumber));
}

}  // namespace korm::constants
