// The Make function of a string list.
#include "sourcegen/string_list_writer.hpp"

#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

namespace {

// Writes the Pascal function that fills a string list maker with the entries, one Put per entry in
// the collection's order. KeyText chooses the form of each key: help context names win over
// decimal, and hexadecimal is the fallback, so key 10 becomes 10 or $000A.
std::string KeyText(uint16_t key, uint16_t options, const TSourceTables& tables) {
  if (options & skHelpCtxNames) return tables.HexHelpCtx(key);
  if (options & skDecimal) return FormatStr("%d", {key});
  return FormatStr("$%04x", {key});
}

}  // namespace

void WriteStringList(TSourceWriter& out, const streams::TStringEntryCollection& entries,
                     std::string_view name, uint16_t options, const TSourceTables& tables) {
  const std::string n = PascalName(name);
  if (options & gpDeclarations) out.WriteFmt("function Make%s: PStrListMaker;\r\n\r\n", {n});
  if (!(options & gpCode)) return;
  // The generated Init call takes both sizes before the first Put, so the whole collection is
  // measured ahead of the loop.
  const streams::TStringTableSize size = streams::MeasureStringTable(entries);
  out.WriteFmt(
      "function Make%s: PStrListMaker;\r\nvar\r\n  Str: PStrListMaker;\r\nbegin\r\n"
      "  Str := New(PStrListMaker, Init(%d, %d));\r\n  with Str^ do begin\r\n",
      {n, size.StringBytes, size.IndexRecords});
  for (const streams::TStringEntry& e : entries)
    out.WriteFmt("    Put(%s, '%z');\r\n", {KeyText(e.Key, options, tables), QuoteText(e.Text)});
  out.WriteStr("  end;\r\n");
  out.WriteFmt("  Make%s := Str;\r\n", {n});
  out.WriteStr("end;\r\n\r\n");
}

}  // namespace korm::sourcegen
