// The Make function of a status line.
#include "sourcegen/status_line_writer.hpp"

#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

// Writes the Pascal function that rebuilds a status line, as a declaration, as code or both,
// depending on the bits in passes. The definitions and their items become nested calls, each left
// open with its successor as the last argument. The loops therefore count what they open, and the
// closing parentheses follow each nil.
void WriteStatusLine(TSourceWriter& out, const tv::TStatusLine& line, std::string_view name,
                     uint16_t passes, const TSourceTables& tables) {
  const std::string n = PascalName(name);
  if (passes & gpDeclarations) out.WriteFmt("function Make%s: PStatusLine;\r\n\r\n", {n});
  if (!(passes & gpCode)) return;
  out.WriteFmt(
      "function Make%s: PStatusLine;\r\nvar\r\n  Stat: PStatusLine;\r\n  R: TRect;\r\nbegin\r\n",
      {n});
  out.WriteFmt("  R.Assign(%d, %d, %d, %d);\r\n", {0, 24, 80, 25});
  out.WriteStr("  Stat := New(PStatusLine, Init(R,\r\n");
  size_t defs = 0;
  for (const tv::TStatusDef* def = line.Defs.get(); def != nullptr; def = def->Next.get(), ++defs) {
    out.WriteFmt("    NewStatusDef(%s, %s,\r\n",
                 {tables.HelpCtx(def->Min), tables.HelpCtx(def->Max)});
    size_t items = 0;
    for (const tv::TStatusItem* item = def->Items.get(); item != nullptr;
         item = item->Next.get(), ++items)
      out.WriteFmt(
          "      NewStatusKey('%z', %s, %s,\r\n",
          {QuoteText(item->Text), tables.KeyCode(item->KeyCode), tables.Command(item->Command)});
    // Closes this definition's NewStatusKey calls: two items give "nil)),", no items "nil,". The
    // NewStatusDef call stays open for the next definition.
    out.WriteStr("      nil" + std::string(items, ')') + ",\r\n");
  }
  out.WriteStr("    nil" + std::string(defs, ')') + "\r\n");
  out.WriteFmt("  ));\r\n  Make%s := Stat;\r\nend;\r\n\r\n", {n});
}

}  // namespace korm::sourcegen
