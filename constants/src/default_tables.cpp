// The built-in command, help context and key code tables.
#include "constants/default_tables.hpp"

#include <string>

namespace korm::constants {

namespace {

// Holds the built-in constants as fixed arrays and builds a fresh table from them on each call of
// MakeDefaultTable, which the caller then owns. Command and help context tables are copied entry
// by entry; the key code table also gets the numbered keys, which are computed from KeyRuns.
// TableInfo gives the fixed facts about a kind, such as its prefix and its key in the constant
// file.
struct TEntry {
  const char* Name;
  uint16_t Value;
};

// The values have gaps, such as 14 to 24, so a value is no index into this array.
constexpr TEntry Commands[] = {
    {"cmQuit", 1},         {"cmError", 2},         {"cmMenu", 3},        {"cmClose", 4},
    {"cmZoom", 5},         {"cmResize", 6},        {"cmNext", 7},        {"cmPrev", 8},
    {"cmHelp", 9},         {"cmOk", 10},           {"cmCancel", 11},     {"cmYes", 12},
    {"cmNo", 13},          {"cmDefault", 14},      {"cmClear", 24},      {"cmTile", 25},
    {"cmCascade", 26},     {"cmUndo", 27},         {"cmNew", 30},        {"cmOpen", 31},
    {"cmSave", 32},        {"cmSaveAs", 33},       {"cmSaveAll", 34},    {"cmChangeDir", 35},
    {"cmDosShell", 36},    {"cmCloseAll", 37},     {"cmFind", 82},       {"cmReplace", 83},
    {"cmSearchAgain", 84}, {"cmCopy", 240},        {"cmCut", 241},       {"cmPaste", 242},
    {"cmFileOpen", 800},   {"cmFileReplace", 801}, {"cmFileClear", 802}, {"cmFileInit", 803},
    {"cmChDir", 804},      {"cmRevert", 805},
};

// After the first two entries the values run from 65281 ($FF01) to 65319 ($FF27). They need an
// unsigned 16-bit field; a signed one would turn them negative.
constexpr TEntry HelpCtxs[] = {
    {"hcNoContext", 0},    {"hcDragging", 1},     {"hcNew", 65281},     {"hcOpen", 65282},
    {"hcSave", 65283},     {"hcSaveAs", 65284},   {"hcSaveAll", 65285}, {"hcChangeDir", 65286},
    {"hcDosShell", 65287}, {"hcExit", 65288},     {"hcUndo", 65296},    {"hcCut", 65297},
    {"hcCopy", 65298},     {"hcPaste", 65299},    {"hcClear", 65300},   {"hcTile", 65312},
    {"hcCascade", 65313},  {"hcCloseAll", 65314}, {"hcResize", 65315},  {"hcZoom", 65316},
    {"hcNext", 65317},     {"hcPrev", 65318},     {"hcClose", 65319},
};

// Key codes are the scan code in the high byte and the character in the low
// byte; the shift-state constants are single bits.
constexpr TEntry KeyCodes[] = {
    {"kbNoKey", 0x0000},     {"kbRightShift", 0x0001}, {"kbLeftShift", 0x0002},
    {"kbCtrlShift", 0x0004}, {"kbAltShift", 0x0008},   {"kbScrollState", 0x0010},
    {"kbNumState", 0x0020},  {"kbCapsState", 0x0040},  {"kbInsState", 0x0080},
    {"kbEsc", 0x011B},       {"kbAltSpace", 0x0200},   {"kbCtrlIns", 0x0400},
    {"kbShiftIns", 0x0500},  {"kbCtrlDel", 0x0600},    {"kbShiftDel", 0x0700},
    {"kbAltBack", 0x0800},   {"kbBack", 0x0E08},       {"kbCtrlBack", 0x0E7F},
    {"kbShiftTab", 0x0F00},  {"kbTab", 0x0F09},        {"kbAltQ", 0x1000},
    {"kbAltW", 0x1100},      {"kbAltE", 0x1200},       {"kbAltR", 0x1300},
    {"kbAltT", 0x1400},      {"kbAltY", 0x1500},       {"kbAltU", 0x1600},
    {"kbAltI", 0x1700},      {"kbAltO", 0x1800},       {"kbAltP", 0x1900},
    {"kbCtrlEnter", 0x1C0A}, {"kbEnter", 0x1C0D},      {"kbAltA", 0x1E00},
    {"kbAltS", 0x1F00},      {"kbAltD", 0x2000},       {"kbAltF", 0x2100},
    {"kbAltG", 0x2200},      {"kbAltH", 0x2300},       {"kbAltJ", 0x2400},
    {"kbAltK", 0x2500},      {"kbAltL", 0x2600},       {"kbAltZ", 0x2C00},
    {"kbAltX", 0x2D00},      {"kbAltC", 0x2E00},       {"kbAltV", 0x2F00},
    {"kbAltB", 0x3000},      {"kbAltN", 0x3100},       {"kbAltM", 0x3200},
    {"kbAsterisk", 0x372A},  {"kbHome", 0x4700},       {"kbUp", 0x4800},
    {"kbPgUp", 0x4900},      {"kbGrayMinus", 0x4A2D},  {"kbLeft", 0x4B00},
    {"kbRight", 0x4D00},     {"kbGrayPlus", 0x4E2B},   {"kbEnd", 0x4F00},
    {"kbDown", 0x5000},      {"kbPgDn", 0x5100},       {"kbIns", 0x5200},
    {"kbDel", 0x5300},       {"kbCtrlPrtSc", 0x7200},  {"kbCtrlLeft", 0x7300},
    {"kbCtrlRight", 0x7400}, {"kbCtrlEnd", 0x7500},    {"kbCtrlPgDn", 0x7600},
    {"kbCtrlHome", 0x7700},  {"kbAlt0", 0x8100},       {"kbAltMinus", 0x8200},
    {"kbAltEqual", 0x8300},  {"kbCtrlPgUp", 0x8400},
};

// Runs of keys that differ only by a number, one scan code apart.
struct TKeyRun {
  // The key's number is appended to this in decimal.
  const char* Prefix;
  // Both ends are included.
  int First, Last;
  // The value of the key numbered First, not of a key numbered 0.
  uint16_t FirstValue;
};

// The last key of the first run is kbF10 with 0x3B00 + 9 * 0x100 = 0x4400. The kbAlt run stops at
// 9 with 0x8000, because kbAlt0 follows at 0x8100 and has its own entry in KeyCodes.
constexpr TKeyRun KeyRuns[] = {
    {"kbF", 1, 10, 0x3B00},    {"kbShiftF", 1, 10, 0x5400}, {"kbCtrlF", 1, 10, 0x5E00},
    {"kbAltF", 1, 10, 0x6800}, {"kbAlt", 1, 9, 0x7800},
};

// The order must follow the numbers of TTableKind, since TableInfo uses the kind less one as the
// index. The prefixes must stay in upper case: the scan command compares them with its argument
// after converting that to upper case.
const TTableInfo Infos[] = {
    {"CM", "Commands", "Commands", false},
    {"HC", "HelpCtx", "HelpCtxs", false},
    {"KB", "KeyCodes", "KeyCodes", true},
};

template <size_t N>
std::unique_ptr<TConstantTable> Build(const TEntry (&entries)[N], int16_t limit) {
  auto table = std::make_unique<TConstantTable>(limit, 10);
  // Add takes the value first, the reverse of the field order in TEntry.
  for (const TEntry& e : entries) table->Add(e.Value, e.Name);
  return table;
}

}  // namespace

const TTableInfo& TableInfo(TTableKind kind) {
  // There is no range check, so kind must be one of the three enumerators, numbered from 1.
  return Infos[int(kind) - 1];
}

std::unique_ptr<TConstantTable> MakeDefaultTable(TTableKind kind) {
  switch (kind) {
    case TTableKind::Commands:
      return Build(Commands, 40);
    case TTableKind::HelpCtxs:
      return Build(HelpCtxs, 30);
    case TTableKind::KeyCodes: {
      // The 71 entries of KeyCodes and the 49 keys of the runs make exactly 120. A key added to
      // either should raise this number too.
      auto table = Build(KeyCodes, 120);
      // The step of 0x100 raises the scan code and leaves the low byte at zero: kbShiftF3 is
      // 0x5400 + 2 * 0x100 = 0x5600.
      for (const TKeyRun& run : KeyRuns)
        for (int i = run.First; i <= run.Last; ++i)
          table->Add(uint16_t(run.FirstValue + (i - run.First) * 0x100),
                     std::string(run.Prefix) + std::to_string(i));
      return table;
    }
  }
  // Reached only when kind holds a number that is no enumerator.
  return nullptr;
}

}  // namespace korm::constants
