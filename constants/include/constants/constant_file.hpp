// The constant file (.CTF) that keeps a resource file's three constant tables
// beside it, and the loading and saving of those tables.
//
// Layout: a 25-byte header, the characters "Kormel Constants file." followed by
// CR LF and the byte 1Ah (no length byte); right after it a resource file block
// that holds the tables under the keys "HelpCtxs", "Commands" and "KeyCodes"
// (written in this order), each a tagged constant table (ObjType 65011).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "constants/constant_table.hpp"
#include "constants/default_tables.hpp"

namespace korm::constants {

inline constexpr std::string_view CtfHeader{"Kormel Constants file.\r\n\x1A", 25};

// The three tables of one resource file.
struct TConstantTables {
  std::unique_ptr<TConstantTable> Commands;
  std::unique_ptr<TConstantTable> HelpCtxs;
  std::unique_ptr<TConstantTable> KeyCodes;
  // Set by loading constants from source and by closing the constant editor;
  // cleared when the tables are loaded.
  bool Modified = false;

  std::unique_ptr<TConstantTable>& Table(TTableKind kind);
  const TConstantTable* Table(TTableKind kind) const;
};

// The resource file's name with the extension ".CTF" in place of its own
// (APP.RES gives APP.CTF; a name without extension gets one).
std::string CtfFileName(const std::string& resFileName);

// Where a table that the constant file does not supply comes from: normally
// the program's own resources "Commands", "HelpCtx" and "KeyCodes". Without
// one, or when it gives nothing, the built-in tables are made in code.
using TDefaultSource = std::function<std::unique_ptr<TConstantTable>(TTableKind)>;

enum class TLoadResult {
  Defaults,     // no constant file was read (none there, or storing is off)
  FromFile,     // the constant file gave the tables (missing keys came from the defaults)
  InvalidFile,  // the caller shows "Invalid constant file"; defaults are in force
};

// Loads all three tables for the resource file and clears Modified. With
// storeConstants on and a constant file present its tables are used; a file
// whose header or block is damaged gives InvalidFile and the defaults for all
// three; a damaged table inside a sound block gives InvalidFile and the
// default for that table.
TLoadResult LoadTables(const std::string& resFileName, bool storeConstants, TConstantTables& tables,
                       const TDefaultSource& defaults = {});

// The same on the bytes of a constant file in a stream, from its current
// position; the stream is disposed afterwards.
TLoadResult ReadTables(std::unique_ptr<tv::TStream> s, TConstantTables& tables,
                       const TDefaultSource& defaults = {});

enum class TSaveResult {
  NotNeeded,  // storing is off, there are no tables, or nothing was changed
  Written,
  Failed,  // the constant file could not be written; an old one is unchanged
};

// After the resource file was saved: when storeConstants is on, the tables
// exist and Modified is set, writes the constant file (an existing one is
// replaced). Modified stays as it is. The caller shows "Writing constant
// file..." around it.
TSaveResult SaveTables(const std::string& resFileName, bool storeConstants,
                       const TConstantTables& tables);

// The bytes of a constant file holding the tables; empty when a table is missing.
std::vector<uint8_t> CtfImage(const TConstantTables& tables);

}  // namespace korm::constants
