// kormres consts and kormres scan.
#include "constants/kormres_commands.hpp"

#include <sys/stat.h>

#include "constants/constant_file.hpp"
#include "constants/source_scanner.hpp"
#include "sourcegen/literals.hpp"

namespace korm::constants {

namespace {

// Lines are never cut on a terminal; ListLine's width only matters in lists.
constexpr size_t NoCut = 1024;

// Runs two commands that print constants, one from the tables that belong to a resource file and
// one from a Pascal source. Both check their arguments first, get their tables from LoadTables or
// ScanSource and print through PrintTable. They return 2 for wrong usage, 1 for a file that is
// missing or invalid and 0 otherwise.
void PrintTable(std::ostream& out, const TConstantTable& table, bool hex) {
  for (const TConstant& c : table) out << ListLine(table, c, NoCut, hex) << '\n';
}

}  // namespace

int RunConstsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: kormres consts FILE.RES\n";
    return 2;
  }
  struct stat st;
  // Only the existence of the resource file is tested here. LoadTables looks for the constant file
  // alone and answers with defaults when there is none, so a mistyped name would otherwise list
  // the built-in tables.
  if (stat(args[0].c_str(), &st) != 0) {
    err << "kormres: " << args[0] << ": File not found\n";
    return 1;
  }
  TConstantTables tables;
  std::string ctf = CtfFileName(args[0]);
  TLoadResult result = LoadTables(args[0], true, tables);
  // An invalid file does not stop the listing; it only makes the exit code 1 at the end.
  if (result == TLoadResult::InvalidFile) err << "kormres: " << ctf << ": Invalid constant file\n";
  out << "Constants of " << args[0] << " from "
      << (result == TLoadResult::FromFile ? ctf : std::string("the built-in tables")) << "\n";
  for (TTableKind kind : AllTableKinds) {
    // The dereference relies on LoadTables having filled every kind.
    const TConstantTable& table = *tables.Table(kind);
    out << "\n" << TableInfo(kind).FileKey << " (" << table.Count() << ")\n";
    PrintTable(out, table, TableInfo(kind).HexList);
  }
  return result == TLoadResult::InvalidFile ? 1 : 0;
}

int RunScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const TTableInfo* info = nullptr;
  if (args.size() == 2)
    for (TTableKind kind : AllTableKinds)
      if (sourcegen::UpperCase(args[1]) == TableInfo(kind).Prefix) info = &TableInfo(kind);
  // A wrong argument count and an unknown prefix both leave info null; only the second gets the
  // extra message.
  if (info == nullptr) {
    if (args.size() == 2)
      err << "kormres scan: unknown table \"" << args[1]
          << "\": the tables are cm (commands), hc (help contexts) and kb (key codes)\n";
    err << "usage: kormres scan FILE.PAS cm|hc|kb\n";
    return 2;
  }
  // The table starts empty, so of several names with the same value the first in the source is
  // listed.
  TConstantTable table;
  TScanResult result = ScanSource(args[0], table, info->Prefix);
  if (!result.Opened) {
    err << "kormres: " << args[0] << ": cannot open the file\n";
    return 1;
  }
  // A source without matching constants prints nothing and still counts as success.
  PrintTable(out, table, info->HexList);
  return 0;
}

}  // namespace korm::constants
