// The constant unit.
#include "sourcegen/constant_unit_writer.hpp"

#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

namespace {

// A name longer than the column is written whole: cutting it would declare
// a different constant.
void WriteTable(TSourceWriter& out, const constants::TConstantTable* table) {
  // A null table adds no lines, and the rest of the unit is written as usual.
  if (table == nullptr) return;
  for (const constants::TConstant& c : *table) {
    std::string name = c.Name.size() < 20 ? PadRight(c.Name, 20) : c.Name;
    // The value is right-aligned in five places; 100 comes out as two blanks and "100". The
    // formatter would keep just the last five characters of a longer number.
    out.WriteFmt("  %s = %5d;\r\n", {name, c.Value});
  }
}

}  // namespace

// Writes a unit with an empty implementation part. A single choice lists its table directly under
// "const"; All puts the three tables into that one section, each under a Pascal comment that names
// it.
void WriteConstantUnit(TSourceWriter& out, std::string_view unitFileName, TConstantChoice choice,
                       const TSourceTables& tables) {
  out.WriteFmt("unit %s;\r\n\r\ninterface\r\n\r\nconst\r\n",
               {PascalName(ModuleName(unitFileName))});
  switch (choice) {
    case TConstantChoice::Commands:
      WriteTable(out, tables.Commands);
      break;
    case TConstantChoice::HelpContexts:
      WriteTable(out, tables.HelpCtxs);
      break;
    case TConstantChoice::KeyCodes:
      WriteTable(out, tables.KeyCodes);
      break;
    case TConstantChoice::All:
      out.WriteStr(" { Commands }\r\n\r\n");
      WriteTable(out, tables.Commands);
      out.WriteStr(" { HelpContexts }\r\n\r\n");
      WriteTable(out, tables.HelpCtxs);
      out.WriteStr(" { KeyCodes }\r\n\r\n");
      WriteTable(out, tables.KeyCodes);
      out.WriteStr("\r\n\r\n");
      break;
  }
  out.WriteStr("implementation\r\n\r\nend.\r\n");
}

}  // namespace korm::sourcegen
