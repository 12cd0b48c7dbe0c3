// The record layouts of every stored class and the decoder that walks them.
#include "tools/kormres/record_dump.hpp"

#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "constants/default_tables.hpp"

namespace korm::kormres {

namespace {

// Turns the stored bytes of one object into indented text without creating the object. A static
// table describes each class as a list of typed fields placed behind the record of its base class.
// TDumper walks that list with a single read position, recursing into nested objects, subviews and
// menus, and checks the length before each read. The first damage it cannot step over stops the
// walk, and the text produced so far is kept. The name lists below supply the words for flags and
// enumerated values.
struct TName {
  uint32_t Value;
  std::string_view Name;
};
using TNames = std::span<const TName>;

// Flag words name their bits; a 0 entry names the value 0.
constexpr TName stateNames[] = {
    {0x0001, "sfVisible"}, {0x0002, "sfCursorVis"}, {0x0004, "sfCursorIns"},
    {0x0008, "sfShadow"},  {0x0010, "sfActive"},    {0x0020, "sfSelected"},
    {0x0040, "sfFocused"}, {0x0080, "sfDragging"},  {0x0100, "sfDisabled"},
    {0x0200, "sfModal"},   {0x0400, "sfDefault"},   {0x0800, "sfExposed"}};
// Body also tests bit 0x2000 of this word; that bit has no name here and is shown as a leftover in
// hexadecimal.
constexpr TName optionNames[] = {
    {0x0001, "ofSelectable"}, {0x0002, "ofTopSelect"},  {0x0004, "ofFirstClick"},
    {0x0008, "ofFramed"},     {0x0010, "ofPreProcess"}, {0x0020, "ofPostProcess"},
    {0x0040, "ofBuffered"},   {0x0080, "ofTileable"},   {0x0100, "ofCenterX"},
    {0x0200, "ofCenterY"},    {0x0400, "ofValidate"},   {0x0800, "ofTabInto"},
    {0x1000, "ofVersion20"}};
constexpr TName growNames[] = {{0x01, "gfGrowLoX"},
                               {0x02, "gfGrowLoY"},
                               {0x04, "gfGrowHiX"},
                               {0x08, "gfGrowHiY"},
                               {0x10, "gfGrowRel"}};
constexpr TName dragNames[] = {{0x01, "dmDragMove"}, {0x02, "dmDragGrow"}, {0x10, "dmLimitLoX"},
                               {0x20, "dmLimitLoY"}, {0x40, "dmLimitHiX"}, {0x80, "dmLimitHiY"}};
constexpr TName eventNames[] = {{0x0001, "evMouseDown"}, {0x0002, "evMouseUp"},
                                {0x0004, "evMouseMove"}, {0x0008, "evMouseAuto"},
                                {0x0010, "evKeyDown"},   {0x0100, "evCommand"},
                                {0x0200, "evBroadCast"}};
constexpr TName windowFlagNames[] = {
    {0x01, "wfMove"}, {0x02, "wfGrow"}, {0x04, "wfClose"}, {0x08, "wfZoom"}};
constexpr TName buttonFlagNames[] = {{0x00, "bfNormal"},
                                     {0x01, "bfDefault"},
                                     {0x02, "bfLeftJust"},
                                     {0x04, "bfBroadCast"},
                                     {0x08, "bfGrabFocus"}};
constexpr TName validatorOptionNames[] = {{0x0001, "voFill"}, {0x0002, "voTransfer"}};
// Enumerations name whole values.
constexpr TName paletteNames[] = {{0, "wpBlueWindow"}, {1, "wpCyanWindow"}, {2, "wpGrayWindow"}};
constexpr TName multiCheckFlagNames[] = {
    {0x0101, "cfOneBit"}, {0x0203, "cfTwoBits"}, {0x040F, "cfFourBits"}, {0x08FF, "cfEightBits"}};
constexpr TName constantTableNames[] = {{1, "ctCommands"}, {2, "ctHelpCtxs"}, {3, "ctKeyCodes"}};
constexpr TName fileAttrNames[] = {{0x10, "faDirectory"}};
constexpr TName colorSelectorNames[] = {{0, "csBackground"}, {1, "csForeground"}};
constexpr TName menuFieldNames[] = {
    {0, "fName"}, {1, "fParam"}, {2, "fCommand"}, {3, "fHelpCtx"}, {4, "fKeyCode"}};

// Tells Field how many bytes to take and how to split them. The simple types end in one line of
// output; the composite ones have a method of their own that prints several.
enum class TType : uint8_t {
  Byte,
  Bool,
  Char,
  Word,
  Int,
  Long,
  Point,
  Rect,
  Str,
  ScrollChars,       // 5 characters
  CharSet,           // 32 bytes
  ViewOptions,       // the Options Word of the view record; decides the version rules
  Peer,              // a subview index of the group that owns this view
  Index,             // a subview index of this group
  Object,            // a tagged object
  Subviews,          // SubviewCount, the subviews, Current
  MemoText,          // Length, then the text bytes
  ObjectItems,       // collection record, tagged objects
  StringItems,       // sorted collection record, string records
  ConstantItems,     // sorted collection record, Value and Name
  StringEntryItems,  // sorted collection record, Key and Text
  FileNameItems,     // collection record, string records
  ClipboardItems,    // collection record, tagged object and Description
  FileItems,         // sorted collection record, Attr, Time, Size and Name
  DirItems,          // collection record, DisplayText and Directory
  ColorGroups,       // Count, then each group with its items
  MenuItems,         // menu item list up to its end byte
  StatusDefs,        // status definition list
  StringListBody,    // string block and index
};

// Chooses how Number writes a value that has already been read; it has no influence on how many
// bytes are taken.
enum class TShow : uint8_t { Decimal, Hex, Flags, Enum, HexEnum, Command, KeyCode, HelpCtx };

// Fields that the first version of the records lacks or has in another form.
enum class TWhen : uint8_t { Always, Version2, Version1 };

// One entry of a record, in stored order. The list in Names is borrowed, so it has to be an array
// that lives as long as the layout table.
struct TFieldDef {
  std::string_view Name;
  TType Type;
  TShow Show = TShow::Decimal;
  TNames Names = {};
  TWhen When = TWhen::Always;
};

// The record of a class is that of its base followed by Fields. TDialog (10), for example, adds
// nothing to TWindow (7), which follows TGroup (6), which follows TView (1).
struct TLayout {
  uint16_t ObjType;
  std::string_view Class;
  uint16_t Base;  // the ObjType whose record comes first, 0 = none
  std::vector<TFieldDef> Fields;
};

// Shorthand for a field present in both record versions. The few that depend on the version are
// written out in the table, because these helpers leave When at Always. Composite types that print
// their own headings take an empty name.
TFieldDef F(std::string_view name, TType type, TShow show = TShow::Decimal, TNames names = {}) {
  return {name, type, show, names};
}
TFieldDef Flags(std::string_view name, TType type, TNames names) {
  return {name, type, TShow::Flags, names};
}
TFieldDef Enum(std::string_view name, TType type, TNames names) {
  return {name, type, TShow::Enum, names};
}
TFieldDef Index(std::string_view name) {
  return {name, TType::Index};
}

// Each Base must itself be in the table, since Body follows it without a null test, and the chain
// must end at 0 or the recursion would not finish. The order of the entries is free: TFileList
// (62) may refer to TSortedListBox (68), which comes later. The fields, however, must stand in
// stored order.
const std::vector<TLayout>& Layouts() {
  using T = TType;
  static const std::vector<TLayout> table = {
      {1,
       "TView",
       0,
       {F("Origin", T::Point), F("Size", T::Point), F("Cursor", T::Point),
        Flags("GrowMode", T::Byte, growNames), Flags("DragMode", T::Byte, dragNames),
        F("HelpCtx", T::Word, TShow::HelpCtx), Flags("State", T::Word, stateNames),
        Flags("Options", T::ViewOptions, optionNames), Flags("EventMask", T::Word, eventNames)}},
      {2, "TFrame", 1, {}},
      {3,
       "TScrollBar",
       1,
       {F("Value", T::Int), F("Min", T::Int), F("Max", T::Int), F("PgStep", T::Int),
        F("ArStep", T::Int), F("Chars", T::ScrollChars)}},
      {5,
       "TListViewer",
       1,
       {F("HScrollBar", T::Peer), F("VScrollBar", T::Peer), F("NumCols", T::Int),
        F("TopItem", T::Int), F("Focused", T::Int), F("Range", T::Int)}},
      {6, "TGroup", 1, {F("", T::Subviews)}},
      {7,
       "TWindow",
       6,
       {Flags("Flags", T::Byte, windowFlagNames), F("ZoomRect", T::Rect), F("Number", T::Int),
        Enum("Palette", T::Int, paletteNames), Index("Frame"), F("Title", T::Str)}},
      {10, "TDialog", 7, {}},
      {11,
       "TInputLine",
       1,
       {F("MaxLen", T::Int),
        F("CurPos", T::Int),
        F("FirstPos", T::Int),
        F("SelStart", T::Int),
        F("SelEnd", T::Int),
        F("Data", T::Str),
        {"Validator", T::Object, TShow::Decimal, {}, TWhen::Version2}}},
      {12,
       "TButton",
       1,
       {F("Title", T::Str), F("Command", T::Word, TShow::Command),
        Flags("Flags", T::Byte, buttonFlagNames), F("AmDefault", T::Bool)}},
      {13,
       "TCluster",
       1,
       {{"Value", T::Long, TShow::Decimal, {}, TWhen::Version2},
        {"Value", T::Word, TShow::Decimal, {}, TWhen::Version1},
        F("Sel", T::Int),
        {"EnableMask", T::Long, TShow::Hex, {}, TWhen::Version2},
        F("Strings", T::StringItems)}},
      {14, "TRadioButtons", 13, {}},
      {15, "TCheckBoxes", 13, {}},
      {16, "TListBox", 5, {F("List", T::Object)}},
      {17, "TStaticText", 1, {F("Text", T::Str)}},
      {18, "TLabel", 17, {F("Link", T::Peer)}},
      {19, "THistory", 1, {F("Link", T::Peer), F("HistoryId", T::Word)}},
      {20, "TParamText", 17, {F("ParamCount", T::Int)}},
      {27,
       "TMultiCheckBoxes",
       13,
       {F("SelRange", T::Byte), F("Flags", T::Word, TShow::HexEnum, multiCheckFlagNames),
        F("States", T::Str)}},
      {21,
       "TColorSelector",
       1,
       {F("Color", T::Byte), Enum("SelType", T::Byte, colorSelectorNames)}},
      {22, "TMonoSelector", 13, {}},
      {23, "TColorDisplay", 1, {F("Text", T::Str)}},
      {24, "TColorGroupList", 5, {F("", T::ColorGroups)}},
      {25, "TColorItemList", 5, {}},
      {26,
       "TColorDialog",
       10,
       {Index("Display"), Index("Groups"), Index("ForLabel"), Index("ForSel"), Index("BakLabel"),
        Index("BakSel"), Index("MonoLabel"), Index("MonoSel")}},
      {30, "TBackground", 1, {F("Pattern", T::Char)}},
      {31, "TDesktop", 6, {Index("Background"), F("TileColumnsFirst", T::Bool)}},
      {40, "TMenuBar", 1, {F("Items", T::MenuItems)}},
      {41, "TMenuBox", 1, {F("Items", T::MenuItems)}},
      {42, "TStatusLine", 1, {F("", T::StatusDefs)}},
      {43, "TMenuPopup", 1, {F("Items", T::MenuItems)}},
      {50, "TCollection", 0, {F("", T::ObjectItems)}},
      {51, "TStringCollection", 0, {F("", T::StringItems)}},
      {52, "TStringList", 0, {F("", T::StringListBody)}},
      {60, "TFileInputLine", 11, {}},
      {61, "TFileCollection", 0, {F("", T::FileItems)}},
      {62, "TFileList", 68, {}},
      {63, "TFileInfoPane", 1, {}},
      {64, "TFileDialog", 10, {F("WildCard", T::Str), Index("FileName"), Index("FileList")}},
      {65, "TDirCollection", 0, {F("", T::DirItems)}},
      {66, "TDirListBox", 16, {}},
      {67,
       "TChDirDialog",
       10,
       {Index("DirInput"), Index("DirList"), Index("OkButton"), Index("ChDirButton")}},
      {68, "TSortedListBox", 16, {}},
      {71,
       "TMemo",
       1,
       {F("HScrollBar", T::Peer), F("VScrollBar", T::Peer), F("Indicator", T::Peer),
        F("BufSize", T::Word), F("CanUndo", T::Bool), F("", T::MemoText)}},
      {80,
       "TPXPictureValidator",
       0,
       {Flags("Options", T::Word, validatorOptionNames), F("Pic", T::Str)}},
      {81,
       "TFilterValidator",
       0,
       {Flags("Options", T::Word, validatorOptionNames), F("ValidChars", T::CharSet)}},
      {82,
       "TRangeValidator",
       0,
       {Flags("Options", T::Word, validatorOptionNames), F("ValidChars", T::CharSet),
        F("Min", T::Long), F("Max", T::Long)}},
      {83,
       "TStringLookUpValidator",
       0,
       {Flags("Options", T::Word, validatorOptionNames), F("Strings", T::Object)}},

      // The program's own classes.
      {65000,
       "TLabelLinkDialog",
       10,
       {Index("LinkedList"), Index("AvailableList"), Index("LinkButton"), Index("UnlinkButton")}},
      {65001, "TLabelListBox", 16, {}},
      {65010, "TNumberInputLine", 11, {}},
      {65011, "TConstantTable", 0, {F("", T::ConstantItems)}},
      {65012,
       "TConstListButton",
       1,
       {F("Link", T::Peer), Enum("Table", T::Int, constantTableNames), F("Hex", T::Bool)}},
      {65013, "TConstNameView", 1, {F("Link", T::Peer), Enum("Table", T::Int, constantTableNames)}},
      {65014, "TConstListBox", 16, {}},
      {65015, "TConstEditDialog", 10, {Index("ConstList")}},
      {65020, "TMenuEditDialog", 10, {Index("Tree")}},
      {65021, "TMenuItemField", 11, {Enum("Field", T::Byte, menuFieldNames)}},
      {65022, "TMenuConstNameView", 65013, {}},
      {65023, "TMenuConstListButton", 65012, {}},
      {65024,
       "TMenuTreeView",
       1,
       {F("HScrollBar", T::Peer), F("VScrollBar", T::Peer), F("Delta", T::Point),
        F("Limit", T::Point), F("Focused", T::Int)}},
      {65030, "TStatusEditDialog", 10, {Index("DefList"), Index("ItemList")}},
      {65031, "TStatusDefList", 5, {}},
      {65032, "TStatusItemList", 5, {}},
      {65033,
       "TStatusItemDialog",
       10,
       {Index("InsertButtons"), Index("InsertLabel"), Index("TextField")}},
      {65034, "TStatusDefDialog", 10, {Index("InsertButtons")}},
      {65035, "TStatusTestDialog", 10, {}},
      {65040, "TStringEditDialog", 10, {Index("List")}},
      {65041, "TStringListBox", 16, {}},
      {65042, "TStringEntryDialog", 10, {}},
      {65043, "TStringEntryCollection", 0, {F("", T::StringEntryItems)}},
      {65050, "TAppStatusLine", 42, {}},
      {65051, "TProgramCluster", 13, {}},
      {65052, "TProgramFileDialog", 64, {}},
      {65053, "TRecentFilesCollection", 0, {F("", T::FileNameItems)}},
      {65060, "TClipboardCollection", 0, {F("", T::ClipboardItems)}},
      {65061, "TClipboardListBox", 16, {}},
      {65062, "TClipboardDialog", 10, {Index("List")}},
      {65063, "TMenuItemsClipEntry", 0, {F("Items", T::MenuItems)}},
      {65064, "TStatusDefsClipEntry", 0, {F("", T::StatusDefs)}},
      {65070, "TButtonOptDialog", 10, {}},
      {65071, "TInputOptDialog", 10, {}},
      {65072, "TDialogOptDialog", 10, {}},
      {65073, "TStaticOptDialog", 10, {}},
      {65074, "TLabelOptDialog", 10, {}},
      {65075, "TParamOptDialog", 10, {}},
      {65076, "TListOptDialog", 10, {Index("StringList")}},
      {65077, "TMemoOptDialog", 10, {}},
      {65078, "TClusterOptDialog", 10, {Index("StringList")}},
      {65079, "TMultiCheckOptDialog", 10, {Index("StringList")}},
      {65080, "TStringItemList", 16, {F("Sorted", T::Byte)}},
      {65081, "TStringItemDialog", 10, {}},
      {65090, "TResourceManager", 10, {Index("ListBox"), Index("CountText"), Index("NameText")}},
      {65091, "TResourceListBox", 68, {}},
      {65092, "TResourceInfoDlg", 10, {}},
      {65100, "TSubviewEditDialog", 10, {}},
      {65110, "TDoubleClickText", 17, {}},
      {65111, "TMouseDialog", 10, {Index("ScrollBar")}},
  };
  return table;
}

// Returns null for a number that has no layout; Object turns that into a message.
const TLayout* FindLayout(uint16_t objType) {
  // The map is built at the first call and points into the static table, which does not change
  // afterwards. If two layouts had the same ObjType, the later one would win.
  static const std::map<uint16_t, const TLayout*> byType = [] {
    std::map<uint16_t, const TLayout*> m;
    for (const TLayout& l : Layouts()) m[l.ObjType] = &l;
    return m;
  }();
  auto it = byType.find(objType);
  return it == byType.end() ? nullptr : it->second;
}

// The standard names of commands, help contexts and key codes.
std::string_view ConstantName(constants::TTableKind kind, uint16_t value) {
  // Built once, at the first lookup. The order must follow the numbering of TTableKind, because
  // the index is the kind minus one.
  static const std::unique_ptr<constants::TConstantTable> tables[] = {
      constants::MakeDefaultTable(constants::TTableKind::Commands),
      constants::MakeDefaultTable(constants::TTableKind::HelpCtxs),
      constants::MakeDefaultTable(constants::TTableKind::KeyCodes)};
  const constants::TConstant* c = tables[int(kind) - 1]->FindValue(value);
  // An empty view means that no name is known, and Number then shows the bare value.
  return c == nullptr ? std::string_view() : std::string_view(c->Name);
}

// Pads with zeros to the given number of digits but does not cut: 0x1F with 4 digits gives
// "0x001F". Eight digits, the prefix and the end byte need 11 characters of the buffer.
std::string Hex(uint32_t value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
  return buf;
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  // Taken as unsigned, so that a byte from 80h up compares and prints as 128 to 255 and not as a
  // negative number.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c <= 0x7E) {
      out += char(c);
    } else {
      char buf[8];
      // Two digits in each case keep the escape readable when a hexadecimal digit follows: byte
      // 0Ah before "1" gives \x0A1.
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + '"';
}

// A set of Char as Pascal writes one: ['0'..'9', #0..#31].
std::string CharSetText(const uint8_t* bits) {
  // Member c is bit c mod 8 of byte c div 8: "0" is 48, so it is bit 0 of byte 6.
  auto has = [bits](int c) { return (bits[c / 8] >> (c % 8)) & 1; };
  auto ch = [](int c) {
    // The space and the apostrophe are written by number, as #32 and #39; a bare apostrophe would
    // end the Pascal literal.
    return c > 0x20 && c < 0x7F && c != '\'' ? "'" + std::string(1, char(c)) + "'"
                                             : "#" + std::to_string(c);
  };
  std::string out = "[";
  for (int c = 0; c < 256; ++c) {
    if (!has(c)) continue;
    // Extends the run while the next character is also a member, so the ten digits come out as
    // '0'..'9'. The limit of 255 keeps the test inside the 32 bytes.
    int last = c;
    while (last < 255 && has(last + 1)) ++last;
    // More than the opening bracket means that a run has already been written.
    if (out.size() > 1) out += ", ";
    out += ch(c);
    if (last > c) out += ".." + ch(last);
    // The loop then goes on behind the run, so no member is written twice.
    c = last;
  }
  return out + "]";
}

// Shows the number, the name of every entry whose bits are all set, and the bits left over.
// Options of 0x2003 give "0x2003 ofSelectable ofTopSelect 0x2000".
std::string FlagsText(uint32_t value, int digits, TNames names) {
  std::string out = Hex(value, digits);
  uint32_t rest = value;
  for (const TName& n : names) {
    // A zero entry needs its own test, because masking with 0 would match any value; bfNormal thus
    // appears only for a byte of 0.
    if (n.Value == 0 ? value == 0 : (value & n.Value) == n.Value) {
      out += ' ';
      out += n.Name;
      rest &= ~n.Value;
    }
  }
  // If no bit had a name, the leftover equals the whole value, which is already on the line.
  if (rest != 0 && rest != value) out += ' ' + Hex(rest, digits);
  return out;
}

// Compares whole values and adds the name to the text it is given: palette 1 becomes "1
// wpCyanWindow". A value without an entry stays a bare number.
std::string EnumText(uint32_t value, std::string shown, TNames names) {
  for (const TName& n : names)
    if (n.Value == value) return shown + ' ' + std::string(n.Name);
  return shown;
}

// Holds the read position and the output for one walk through a record. The U8, U16 and U32
// readers do not check bounds, so each call must be covered by a successful Need. Stopped ends all
// further reading, while Incomplete only records that something was left undecoded; Stop sets
// both. An instance serves for one Run, which moves the text out.
class TDumper {
 public:
  // The bytes are borrowed, so the vector must outlive the dumper.
  explicit TDumper(const std::vector<uint8_t>& bytes) : B(bytes) {}

  TRecordDump Run() {
    // The outermost object is not stored in a group, hence the owner count of -1.
    Object(0, "", -1);
    // Leftover bytes are mentioned only after a clean walk, because an earlier stop has already
    // explained why bytes remain.
    if (!Incomplete && Pos < B.size()) {
      Line(0, std::to_string(B.size() - Pos) + " bytes after the end of the record");
      Incomplete = true;
    }
    return {std::move(Out), !Incomplete};
  }

 private:
  // Limits the recursion through objects and submenus together, so damaged data cannot exhaust the
  // call stack.
  static constexpr int maxDepth = 64;
  static constexpr int maxCollection = 16380;

  // What the fields of one object refer to.
  struct TContext {
    uint16_t Options = 0;  // the stored Options of its view record
    int OwnCount = -1;     // its number of subviews, -1 before they are read or when none
    int OwnerCount = -1;   // the number of subviews of the group it is stored in, -1 outside one
  };

  void Line(int indent, std::string_view text) {
    Out.append(size_t(indent) * 2, ' ');
    Out += text;
    Out += '\n';
  }
  void Stop(int indent, std::string_view why) {
    // Callers do not have to pass the failure up: the loops test Stopped, and Need refuses every
    // later read.
    Line(indent, why);
    Stopped = Incomplete = true;
  }
  // Whether n bytes are there from the start of the field being read; if not,
  // says so and stops.
  bool Need(size_t start, size_t n, int indent, std::string_view field) {
    // Silent on purpose: the reason was printed when the walk stopped, and a second message would
    // only describe a consequence.
    if (Stopped) return false;
    // start is at most the size, so the count of bytes left in the message cannot wrap below zero.
    if (start + n <= B.size()) return true;
    std::string what = field.empty() ? "record" : std::string(field);
    Stop(indent, what + ": truncated at offset " + std::to_string(start) + ": needs " +
                     std::to_string(n) + " bytes, " + std::to_string(B.size() - start) + " left");
    return false;
  }
  bool Need(size_t n, int indent, std::string_view field) { return Need(Pos, n, indent, field); }

  uint8_t U8() { return B[Pos++]; }
  uint16_t U16() {
    // The low byte comes first: the bytes 34h 12h give 0x1234.
    uint16_t v = uint16_t(B[Pos] | B[Pos + 1] << 8);
    Pos += 2;
    return v;
  }
  uint32_t U32() {
    // The low word needs a statement of its own. C++ does not fix the order in which the operands
    // of | are evaluated, so two calls in one expression could swap the halves.
    uint32_t lo = U16();
    return lo | uint32_t(U16()) << 16;
  }
  // A string record; false (after saying so) when it runs past the end.
  bool ReadStr(int indent, std::string_view field, std::string& s) {
    const size_t start = Pos;
    if (!Need(1, indent, field)) return false;
    const size_t n = B[Pos];
    // Checked again from the length byte, so the message gives the start of the string. A length
    // of 5 asks for 6 bytes. Pos has not moved yet if this fails.
    if (!Need(start, n + 1, indent, field)) return false;
    s.assign(reinterpret_cast<const char*>(&B[Pos + 1]), n);
    Pos += n + 1;
    return true;
  }

  static std::string Labelled(std::string_view label, std::string_view text) {
    return label.empty() ? std::string(text) : std::string(label) + ' ' + std::string(text);
  }

  // A tagged object. label is "[k]", "Name:" or empty at the top.
  void Object(int indent, std::string_view label, int ownerCount) {
    std::string_view field = label.empty() ? "ObjType" : label;
    // Truncation messages add their own colon, so "Validator:" is reduced to "Validator". The name
    // is never empty here, which back() relies on.
    if (field.back() == ':') field.remove_suffix(1);
    if (!Need(2, indent, field)) return;
    const uint16_t objType = U16();
    // An ObjType of 0 stands alone, with no record behind it, and decoding goes on with the next
    // field.
    if (objType == 0) {
      Line(indent, Labelled(label, "nil"));
      return;
    }
    const TLayout* layout = FindLayout(objType);
    // The record does not state its own length, so an unknown one cannot be skipped and the walk
    // has to end. The count in the message starts behind the ObjType.
    if (layout == nullptr) {
      Stop(indent, Labelled(label, "ObjType " + std::to_string(objType) + ": unknown, " +
                                       std::to_string(B.size() - Pos) + " bytes not decoded"));
      return;
    }
    // Tested before counting, so 64 levels are decoded and the 65th is refused.
    if (Depth == maxDepth) {
      Stop(indent,
           Labelled(label, std::string(layout->Class) + ": damaged: nested deeper than 64 levels"));
      return;
    }
    ++Depth;
    Line(indent, Labelled(label, layout->Class));
    // Each object starts with a fresh context: its version is decided by its own Options, not by
    // those of the group around it.
    TContext ctx;
    ctx.OwnerCount = ownerCount;
    Body(*layout, indent + 1, ctx);
    --Depth;
  }

  // Decodes the base records first and then the fields of this class. The same context passes
  // through the whole chain, so the Options that TView reads and the subview count that TGroup
  // reads are known to the derived classes.
  void Body(const TLayout& layout, int indent, TContext& ctx) {
    if (layout.Base != 0) Body(*FindLayout(layout.Base), indent, ctx);
    for (const TFieldDef& f : layout.Fields) {
      // Also catches a stop inside the base record.
      if (Stopped) return;
      // Either of the two bits selects the newer form. A TCluster with one of them set has a Long
      // Value and an EnableMask; with neither it has a Word Value and no mask. The context starts
      // with Options 0, so this is meaningful only behind a view record.
      const bool version2 = (ctx.Options & 0x3000) != 0;
      if ((f.When == TWhen::Version2 && !version2) || (f.When == TWhen::Version1 && version2))
        continue;
      Field(f, indent, ctx);
    }
  }

  // Expects signed values already extended to 32 bits, so a stored FFFFh of type Int arrives as
  // FFFFFFFFh and prints as -1. The digits matter only to the forms that use hexadecimal.
  std::string Number(const TFieldDef& f, uint32_t value, int digits, bool isSigned) {
    std::string decimal = isSigned ? std::to_string(int32_t(value)) : std::to_string(value);
    switch (f.Show) {
      case TShow::Decimal:
        return decimal;
      case TShow::Hex:
        return Hex(value, digits);
      case TShow::Flags:
        return FlagsText(value, digits, f.Names);
      case TShow::Enum:
        return EnumText(value, decimal, f.Names);
      case TShow::HexEnum:
        return EnumText(value, Hex(value, digits), f.Names);
      case TShow::Command:
      case TShow::HelpCtx: {
        auto kind = f.Show == TShow::Command ? constants::TTableKind::Commands
                                             : constants::TTableKind::HelpCtxs;
        std::string_view name = ConstantName(kind, uint16_t(value));
        // Without a standard name the decimal number stands alone.
        return name.empty() ? decimal : decimal + ' ' + std::string(name);
      }
      case TShow::KeyCode: {
        std::string_view name = ConstantName(constants::TTableKind::KeyCodes, uint16_t(value));
        // Key codes keep four hexadecimal digits whether or not a name follows.
        return name.empty() ? Hex(value, 4) : Hex(value, 4) + ' ' + std::string(name);
      }
    }
    return decimal;
  }

  // A subview index: the reader takes one beyond the count as none.
  static std::string IndexText(uint16_t k, int count) {
    std::string text = std::to_string(k);
    // A count of -1 means there is no group to count in, so every index except 0 is marked. With a
    // count of 3, index 4 gets the remark below and index 3 gets none.
    if (k != 0 && count < 0) return text + " (not inside a group: none)";
    if (k != 0 && k > count) return text + " (no such subview: none)";
    return text;
  }

  // Reads one field and prints it. Every simple case asks Need for its full size first, so a field
  // cut short is reported as a whole and never shown in part.
  void Field(const TFieldDef& f, int indent, TContext& ctx) {
    const std::string name(f.Name);
    const std::string prefix = name + ": ";
    switch (f.Type) {
      case TType::Byte:
        if (Need(1, indent, name)) Line(indent, prefix + Number(f, U8(), 2, false));
        return;
      case TType::Bool:
        if (Need(1, indent, name)) {
          const uint8_t v = U8();
          // A byte other than 0 or 1 is shown as its number, so that an unusual value stays
          // visible.
          Line(indent, prefix + (v == 0 ? "false" : v == 1 ? "true" : std::to_string(v)));
        }
        return;
      case TType::Char:
        if (Need(1, indent, name)) Line(indent, prefix + Quote(std::string(1, char(U8()))));
        return;
      case TType::Word:
        if (Need(2, indent, name)) Line(indent, prefix + Number(f, U16(), 4, false));
        return;
      case TType::ViewOptions:
        if (Need(2, indent, name)) {
          // Kept for Body, which decides from it which form the later fields of this object have.
          ctx.Options = U16();
          Line(indent, prefix + Number(f, ctx.Options, 4, false));
        }
        return;
      case TType::Int:
        // The cast through int16_t extends the sign, which the signed forms in Number depend on.
        if (Need(2, indent, name))
          Line(indent, prefix + Number(f, uint32_t(int16_t(U16())), 4, true));
        return;
      case TType::Long:
        if (Need(4, indent, name)) Line(indent, prefix + Number(f, U32(), 8, true));
        return;
      case TType::Point:
        if (Need(4, indent, name)) {
          // The declarators are evaluated from left to right, so x takes the first word and y the
          // second.
          const int16_t x = int16_t(U16()), y = int16_t(U16());
          Line(indent, prefix + "(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
        return;
      case TType::Rect:
        if (Need(8, indent, name)) {
          std::string text = "(";
          for (int i = 0; i < 4; ++i) text += (i == 0 ? "" : ", ") + std::to_string(int16_t(U16()));
          Line(indent, prefix + text + ")");
        }
        return;
      case TType::Str: {
        std::string s;
        if (ReadStr(indent, name, s)) Line(indent, prefix + Quote(s));
        return;
      }
      case TType::ScrollChars:
        if (Need(5, indent, name)) {
          Line(indent, prefix + Quote(std::string(reinterpret_cast<const char*>(&B[Pos]), 5)));
          Pos += 5;
        }
        return;
      case TType::CharSet:
        if (Need(32, indent, name)) {
          Line(indent, prefix + CharSetText(&B[Pos]));
          Pos += 32;
        }
        return;
      case TType::Peer:
        // Refers to a sibling, so it is checked against the number of subviews in the owning
        // group.
        if (Need(2, indent, name)) Line(indent, prefix + IndexText(U16(), ctx.OwnerCount));
        return;
      case TType::Index:
        // Refers to a child of this object; the count is known because the group record was read
        // before the fields of the derived class.
        if (Need(2, indent, name)) Line(indent, prefix + IndexText(U16(), ctx.OwnCount));
        return;
      case TType::Object:
        // An object held in a field is not a subview, so it gets no owner count, and a nonzero
        // Peer in its own record is marked as none.
        Object(indent, name + ":", -1);
        return;
      case TType::Subviews:
        Subviews(indent, ctx);
        return;
      case TType::MemoText:
        MemoText(indent);
        return;
      case TType::ObjectItems:
      case TType::StringItems:
      case TType::ConstantItems:
      case TType::StringEntryItems:
      case TType::FileNameItems:
      case TType::ClipboardItems:
      case TType::FileItems:
      case TType::DirItems:
        Collection(f, indent);
        return;
      case TType::MenuItems:
        MenuItems(indent, name);
        return;
      case TType::StatusDefs:
        StatusDefs(indent);
        return;
      case TType::StringListBody:
        StringListBody(indent);
        return;
      case TType::ColorGroups:
        ColorGroups(indent);
        return;
    }
  }

  // Reads the count, that many tagged objects and the index of the current one. The count is taken
  // as stored; if it is too large, the walk ends at the first object that does not fit.
  void Subviews(int indent, TContext& ctx) {
    if (!Need(2, indent, "SubviewCount")) return;
    const uint16_t count = U16();
    Line(indent, "SubviewCount: " + std::to_string(count));
    for (int k = 1; k <= count && !Stopped; ++k)
      Object(indent, "[" + std::to_string(k) + "]", count);
    // Set for the Index fields of derived classes, such as Frame in TWindow, which follow in the
    // same context.
    ctx.OwnCount = count;
    if (Need(2, indent, "Current")) Line(indent, "Current: " + IndexText(U16(), count));
  }

  void MemoText(int indent) {
    if (!Need(2, indent, "Length")) return;
    const uint16_t length = U16();
    Line(indent, "Length: " + std::to_string(length));
    // Pos stands behind the length word here, so a truncation message gives the offset of the text
    // itself.
    if (!Need(length, indent, "Text")) return;
    Line(indent, "Text: " + Quote(std::string(reinterpret_cast<const char*>(&B[Pos]), length)));
    Pos += length;
  }

  // The collection record with the item encoding of the field's type. A field
  // with a name shows the record one level deeper, under that name.
  void Collection(const TFieldDef& f, int indent) {
    // The name is printed at the old indent, and the lines after it go one level deeper.
    if (!f.Name.empty()) Line(indent++, f.Name);
    int16_t values[3];
    static constexpr std::string_view headers[] = {"Count", "Limit", "Delta"};
    for (int i = 0; i < 3; ++i) {
      if (!Need(2, indent, headers[i])) return;
      // Read as signed, so a Count of FFFFh is -1 and fails the range test below.
      values[i] = int16_t(U16());
      Line(indent, std::string(headers[i]) + ": " + std::to_string(values[i]));
      // Checked before Limit and Delta are read; those two are only shown and have no effect on
      // the decoding.
      if (i == 0 && (values[0] < 0 || values[0] > maxCollection))
        return Stop(indent, "damaged: a collection holds 0 to 16380 items");
    }
    const int count = values[0];
    for (int i = 1; i <= count && !Stopped; ++i) {
      const std::string item = "[" + std::to_string(i) + "]";
      std::string s;
      switch (f.Type) {
        case TType::ObjectItems:
          Object(indent, item, -1);
          break;
        case TType::StringItems:
        case TType::FileNameItems:
          // ReadStr has already reported a failure, and the loop then ends because Stopped is set.
          if (ReadStr(indent, item, s)) Line(indent, item + " " + Quote(s));
          break;
        case TType::ConstantItems:
        case TType::StringEntryItems: {
          // The two item types have the same form, a Word and a string, and differ only in the
          // labels.
          const bool constant = f.Type == TType::ConstantItems;
          if (!Need(2, indent, item + (constant ? " Value" : " Key"))) break;
          const uint16_t value = U16();
          if (ReadStr(indent, item + (constant ? " Name" : " Text"), s))
            Line(indent, item + (constant ? " Value: " : " Key: ") + std::to_string(value) +
                             (constant ? ", Name: " : ", Text: ") + Quote(s));
          break;
        }
        case TType::ClipboardItems:
          Line(indent, item + " Entry");
          Object(indent + 1, "Object:", -1);
          // If the object stopped the walk, ReadStr returns false without a further message.
          if (ReadStr(indent + 1, "Description", s)) Line(indent + 1, "Description: " + Quote(s));
          break;
        case TType::FileItems:
          Line(indent, item + " File");
          // One byte for Attr and four each for Time and Size, checked together so that the three
          // reads need no tests of their own.
          if (!Need(9, indent + 1, "Attr, Time, Size")) break;
          Line(indent + 1, "Attr: " + FlagsText(U8(), 2, fileAttrNames));
          Line(indent + 1, "Time: " + std::to_string(int32_t(U32())));
          Line(indent + 1, "Size: " + std::to_string(int32_t(U32())));
          if (ReadStr(indent + 1, "Name", s)) Line(indent + 1, "Name: " + Quote(s));
          break;
        case TType::DirItems:
          Line(indent, item + " Directory");
          if (ReadStr(indent + 1, "DisplayText", s)) Line(indent + 1, "DisplayText: " + Quote(s));
          if (ReadStr(indent + 1, "Directory", s)) Line(indent + 1, "Directory: " + Quote(s));
          break;
        default:
          break;
      }
    }
    const bool sorted = f.Type == TType::StringItems || f.Type == TType::ConstantItems ||
                        f.Type == TType::StringEntryItems || f.Type == TType::FileItems;
    // Only the sorted kinds have this byte behind their items; reading it for the others would
    // shift everything that follows.
    if (sorted && Need(1, indent, "Duplicates")) {
      const uint8_t v = U8();
      Line(indent, "Duplicates: " + (v == 0   ? std::string("false")
                                     : v == 1 ? std::string("true")
                                              : std::to_string(v)));
    }
  }

  // A menu list has no count: each item starts with a nonzero token, and a zero byte ends the
  // list.
  void MenuItems(int indent, const std::string& name) {
    if (!Need(1, indent, name)) return;
    // Only looks at the byte. If it is not 0, it is the token of the first item and the loop must
    // read it again.
    if (B[Pos] == 0) {
      ++Pos;
      Line(indent, name + ": none");
      return;
    }
    if (Depth == maxDepth) return Stop(indent, name + ": damaged: nested deeper than 64 levels");
    ++Depth;
    Line(indent++, name);
    // Ends at the zero token or when the data run out; since each round takes at least the token,
    // it cannot go on forever.
    for (int i = 1; !Stopped; ++i) {
      const std::string item = "[" + std::to_string(i) + "]";
      if (!Need(1, indent, "end of the item list")) break;
      const uint8_t token = U8();
      if (token == 0) break;
      // A token other than 255 is pointed out, but the item is still decoded in the usual form.
      Line(indent, item + " Item" + (token == 255 ? "" : " (token " + std::to_string(token) + ")"));
      const int in = indent + 1;
      std::string itemName;
      // Leaves with break and not return, so that Depth is lowered again below.
      if (!ReadStr(in, "Name", itemName)) break;
      Line(in, "Name: " + Quote(itemName) + (itemName.empty() ? " (separator)" : ""));
      // Two bytes for Command, one for Disabled and two each for KeyCode and HelpCtx.
      if (!Need(7, in, "Command, Disabled, KeyCode, HelpCtx")) break;
      const uint16_t command = U16();
      Line(in, "Command: " + Number(F("", TType::Word, TShow::Command), command, 4, false));
      const uint8_t disabled = U8();
      Line(in, "Disabled: " + (disabled == 0   ? std::string("false")
                               : disabled == 1 ? std::string("true")
                                               : std::to_string(disabled)));
      Line(in, "KeyCode: " + Number(F("", TType::Word, TShow::KeyCode), U16(), 4, false));
      Line(in, "HelpCtx: " + Number(F("", TType::Word, TShow::HelpCtx), U16(), 4, false));
      // A separator has the four fixed fields but neither a parameter nor a submenu, so the next
      // byte is already the token of the next item.
      if (itemName.empty()) continue;
      // The command decides what follows: a nonzero one has a parameter string, while 0 means that
      // a complete item list of the submenu comes next.
      if (command != 0) {
        std::string param;
        if (ReadStr(in, "Param", param)) Line(in, "Param: " + Quote(param));
      } else {
        MenuItems(in, "Submenu");
      }
    }
    --Depth;
  }

  void StatusDefs(int indent) {
    if (!Need(2, indent, "DefCount")) return;
    // Signed, like the item count below: a negative number is shown and then treated as no
    // entries.
    const int16_t defs = int16_t(U16());
    Line(indent, "DefCount: " + std::to_string(defs));
    for (int d = 1; d <= defs && !Stopped; ++d) {
      Line(indent, "[" + std::to_string(d) + "] Def");
      const int in = indent + 1;
      // Three words, checked together before Min, Max and ItemCount are taken one by one.
      if (!Need(6, in, "Min, Max, ItemCount")) return;
      Line(in, "Min: " + std::to_string(U16()));
      Line(in, "Max: " + std::to_string(U16()));
      const int16_t items = int16_t(U16());
      Line(in, "ItemCount: " + std::to_string(items));
      for (int i = 1; i <= items && !Stopped; ++i) {
        Line(in, "[" + std::to_string(i) + "] Item");
        std::string text;
        if (!ReadStr(in + 1, "Text", text)) return;
        Line(in + 1, "Text: " + Quote(text));
        // KeyCode comes before Command here, unlike in a menu item.
        if (!Need(4, in + 1, "KeyCode, Command")) return;
        Line(in + 1, "KeyCode: " + Number(F("", TType::Word, TShow::KeyCode), U16(), 4, false));
        Line(in + 1, "Command: " + Number(F("", TType::Word, TShow::Command), U16(), 4, false));
      }
    }
  }

  // The colour groups of the colour dialog, each with the palette entries
  // that its items edit.
  void ColorGroups(int indent) {
    if (!Need(2, indent, "Count")) return;
    const uint16_t groups = U16();
    Line(indent, "Count: " + std::to_string(groups));
    for (int g = 1; g <= groups && !Stopped; ++g) {
      Line(indent, "[" + std::to_string(g) + "] Group");
      const int in = indent + 1;
      std::string name;
      if (!ReadStr(in, "Name", name)) return;
      Line(in, "Name: " + Quote(name));
      // One byte for Index and two for ItemCount.
      if (!Need(3, in, "Index, ItemCount")) return;
      Line(in, "Index: " + std::to_string(U8()));
      const uint16_t items = U16();
      Line(in, "ItemCount: " + std::to_string(items));
      for (int i = 1; i <= items && !Stopped; ++i) {
        const std::string item = "[" + std::to_string(i) + "]";
        // The order matters: Need has to test the byte behind the string, so the string must be
        // read first.
        if (!ReadStr(in, item + " Name", name) || !Need(1, in, item + " Index")) return;
        Line(in, item + " Name: " + Quote(name) + ", Index: " + std::to_string(U8()));
      }
    }
  }

  // The string block is shown string by string with its offset and the key
  // that the index gives it, then the index records.
  void StringListBody(int indent) {
    if (!Need(2, indent, "BlockSize")) return;
    const uint16_t size = U16();
    Line(indent, "BlockSize: " + std::to_string(size));
    // Offsets in the index count from here, the first length byte of the block.
    const size_t block = Pos;
    // Once this holds, any offset below size can be read without another check.
    if (!Need(size, indent, "Block")) return;

    // The keys of the strings, as far as the index can be read.
    std::map<size_t, uint16_t> keys;
    const size_t indexAt = block + size;
    // Looks ahead without moving Pos or printing; an index that is cut short simply yields fewer
    // keys.
    if (indexAt + 2 <= B.size()) {
      const size_t count = size_t(B[indexAt] | B[indexAt + 1] << 8);
      // A record has 6 bytes: first key, number of strings and offset in the block. Only records
      // that fit completely are used.
      for (size_t r = 0; r < count && indexAt + 2 + r * 6 + 6 <= B.size(); ++r) {
        const uint8_t* rec = &B[indexAt + 2 + r * 6];
        uint16_t key = uint16_t(rec[0] | rec[1] << 8);
        const size_t strings = size_t(rec[2] | rec[3] << 8);
        size_t at = size_t(rec[4] | rec[5] << 8);
        // Keys count up along neighbouring strings. With key 100, 3 strings, offset 0 and lengths
        // 2, 4 and 1, the offsets 0, 3 and 8 get the keys 100, 101 and 102. The test against size
        // holds back an offset or a count that leads out of the block.
        for (size_t i = 0; i < strings && at < size; ++i, ++key) {
          // If two records reach the same string, the key of the first one stays.
          keys.emplace(at, key);
          at += size_t(B[block + at]) + 1;
        }
      }
    }

    std::map<size_t, bool> starts;
    if (size > 0) Line(indent, "Block");
    for (size_t at = 0; at < size;) {
      const size_t n = B[block + at];
      // Remembered for the index below, which can then tell an offset that hits a length byte from
      // one that lands inside a string.
      starts[at] = true;
      std::string where = "@" + std::to_string(at);
      auto key = keys.find(at);
      if (key != keys.end()) where += " key " + std::to_string(key->second);
      if (at + 1 + n > size) {
        Line(indent + 1, where + ": damaged: the string needs " + std::to_string(n + 1) +
                             " bytes, the block has " + std::to_string(size - at) + " left");
        // Sets Incomplete but not Stopped: the size of the block is known, so the index behind it
        // can still be decoded.
        Incomplete = true;
        break;
      }
      Line(indent + 1,
           where + ": " + Quote(std::string(reinterpret_cast<const char*>(&B[block + at + 1]), n)));
      at += n + 1;
    }
    // Continues at the index even if the block was left early at a damaged string.
    Pos = indexAt;

    if (!Need(2, indent, "IndexCount")) return;
    const uint16_t count = U16();
    Line(indent, "IndexCount: " + std::to_string(count));
    for (int r = 1; r <= count && !Stopped; ++r) {
      const std::string item = "[" + std::to_string(r) + "]";
      if (!Need(6, indent, item)) return;
      Line(indent, item + " Group");
      Line(indent + 1, "Key: " + std::to_string(U16()));
      const uint16_t strings = U16();
      // A count outside 1 to 16 gets a remark but does not stop the walk, because each index
      // record has the same size whatever it contains.
      Line(indent + 1, "Count: " + std::to_string(strings) +
                           (strings >= 1 && strings <= 16 ? "" : " (a group holds 1 to 16)"));
      const uint16_t offset = U16();
      // After a damaged string the later starts were not collected, so offsets behind it also get
      // this remark.
      Line(indent + 1, "Offset: " + std::to_string(offset) +
                           (starts.count(offset) != 0 ? "" : " (not the start of a string)"));
    }
  }

  const std::vector<uint8_t>& B;
  // The offset of the next byte to read; it does not go beyond the size, because it moves only
  // after a successful check.
  size_t Pos = 0;
  // Open levels of objects and submenus together; each level that is entered lowers it again on
  // leaving.
  int Depth = 0;
  bool Stopped = false;     // decoding ended early
  bool Incomplete = false;  // something could not be decoded
  std::string Out;
};

}  // namespace

// Uses a new dumper for each call, so one record has no influence on the next; only the static
// tables are shared.
TRecordDump DumpRecord(const std::vector<uint8_t>& bytes) {
  return TDumper(bytes).Run();
}

}  // namespace korm::kormres
