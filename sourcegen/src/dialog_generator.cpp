// The dialog generator's templates: object type, transfer record, methods,
// Make function, controls with their attached views, validators, registration.
#include "sourcegen/dialog_generator.hpp"

#include <array>
#include <span>
#include <typeinfo>

#include "sourcegen/literals.hpp"
#include "tv/controls.hpp"
#include "tv/frame.hpp"

namespace korm::sourcegen {

namespace {

// The classes the templates know, by exact class.
enum class TKind {
  Button,
  RadioButtons,
  CheckBoxes,
  MultiCheckBoxes,
  InputLine,
  ListBox,
  SortedListBox,
  Memo,
  StaticText,
  ParamText,
  Label,
  History,
  ScrollBar,
  Frame,
  Other,
};

// typeid on the reference yields the object's dynamic class, so a class derived from T does not
// match.
template <class T>
bool Is(const tv::TView& v) {
  return typeid(v) == typeid(T);
}

// At most one test can succeed because classes are compared exactly, so the order of the tests
// carries no meaning. A descendant of a listed class ends up as Other. Write relies on this exact
// match for its static casts.
TKind KindOf(const tv::TView& v) {
  if (Is<tv::TButton>(v)) return TKind::Button;
  if (Is<tv::TRadioButtons>(v)) return TKind::RadioButtons;
  if (Is<tv::TCheckBoxes>(v)) return TKind::CheckBoxes;
  if (Is<tv::TMultiCheckBoxes>(v)) return TKind::MultiCheckBoxes;
  if (Is<tv::TInputLine>(v)) return TKind::InputLine;
  if (Is<tv::TListBox>(v)) return TKind::ListBox;
  if (Is<tv::TSortedListBox>(v)) return TKind::SortedListBox;
  if (Is<tv::TMemo>(v)) return TKind::Memo;
  if (Is<tv::TStaticText>(v)) return TKind::StaticText;
  if (Is<tv::TParamText>(v)) return TKind::ParamText;
  if (Is<tv::TLabel>(v)) return TKind::Label;
  if (Is<tv::THistory>(v)) return TKind::History;
  if (Is<tv::TScrollBar>(v)) return TKind::ScrollBar;
  if (Is<tv::TFrame>(v)) return TKind::Frame;
  return TKind::Other;
}

// Views written together with the control they belong to.
bool IsAttached(TKind kind) {
  // TControlWriter::Write passes over these kinds. Labels, history icons and scroll bars come out
  // while their control is written; a frame is not written at all. WriteMake uses the same test to
  // know whether Crnt was assigned.
  return kind == TKind::Label || kind == TKind::History || kind == TKind::ScrollBar ||
         kind == TKind::Frame;
}

// FlagList takes a name's position as its bit number, so the order in these arrays must follow the
// bits: wfMove is bit 0 and wfZoom bit 3.
constexpr std::string_view WindowFlagNames[] = {"wfMove", "wfGrow", "wfClose", "wfZoom"};
// Thirteen names for bits 0 to 12; ofVersion20 therefore stands for 0x1000. Higher bits have no
// name and drop out of the generated expression.
constexpr std::string_view OptionNames[] = {
    "ofSelectable",  "ofTopSelect", "ofFirstClick", "ofFramed",  "ofPreProcess",
    "ofPostProcess", "ofBuffered",  "ofTileable",   "ofCenterX", "ofCenterY",
    "ofValidate",    "ofTabInto",   "ofVersion20"};
constexpr std::string_view ButtonFlagNames[] = {"bfDefault", "bfLeftJust", "bfBroadCast",
                                                "bfGrabFocus"};
constexpr std::string_view ValidatorOptionNames[] = {"voFill", "voTransfer"};

// ofSelectable, ofTopSelect, ofBuffered and ofVersion20 (bits 0, 1, 6 and 12). WriteMake leaves
// out the Options or Flags assignment when the dialog has exactly these values, so they have to
// agree with what the generated constructor sets.
constexpr uint16_t DialogOptions = 0x1043;
constexpr uint8_t DialogFlags = tv::wfMove | tv::wfClose;

// The Options that a control of the kind is taken to have after its Init. End writes no assignment
// for an equal value, so a wrong entry here would silently give the generated control other
// options. For a button, 0x0035 is ofSelectable, ofFirstClick, ofPreProcess and ofPostProcess
// (bits 0, 2, 4 and 5).
uint16_t DefaultOptions(TKind kind) {
  switch (kind) {
    case TKind::Button:
      return 0x0035;
    case TKind::InputLine:
      return 0x1005;
    case TKind::RadioButtons:
    case TKind::CheckBoxes:
    case TKind::MultiCheckBoxes:
      return 0x1035;
    case TKind::ListBox:
    case TKind::SortedListBox:
      return 0x0005;
    case TKind::Memo:
      return 0x0001;
    default:
      return 0;
  }
}

// The names of the bits of value, in ascending bit order, joined by " or ";
// "0" when no named bit is set.
std::string FlagList(uint32_t value, std::span<const std::string_view> names) {
  std::string out;
  for (size_t bit = 0; bit < names.size(); ++bit) {
    // With OptionNames, 0x0005 has bits 0 and 2 set and gives "ofSelectable or ofFirstClick". Bits
    // past the end of names are never looked at.
    if ((value & (1u << bit)) == 0) continue;
    if (!out.empty()) out += " or ";
    out += names[bit];
  }
  return out.empty() ? "0" : out;
}

std::string Quoted(std::string_view text) {
  return "'" + QuoteText(text) + "'";
}

// The flags argument of a multi check boxes' Init: its name, or the number in
// hexadecimal for flags without one (five to eight states give $0307), since
// Init cannot do without the argument.
std::string MultiCheckFlagsArgument(uint16_t flags) {
  switch (flags) {
    case tv::cfOneBit:
      return "cfOneBit, ";
    case tv::cfTwoBits:
      return "cfTwoBits, ";
    case tv::cfFourBits:
      return "cfFourBits, ";
    case tv::cfEightBits:
      return "cfEightBits, ";
    default:
      return FormatStr("$%04x, ", {flags});
  }
}

// The lines of one control. Texts go through WriteStr, not the formatter, so
// that no text is ever cut by the formatter's line limit.
class TControlWriter {
 public:
  // Style and tables are kept by reference, so both must live as long as the writer does.
  TControlWriter(TSourceWriter& w, const TControlStyle& style, const TSourceTables& tables)
      : W(w), Style(style), Tables(tables) {}

  // Writes the statements that create one control, in the order bounds, New, changed properties,
  // insertion and then the views that refer to it. Attached kinds produce no output, and a kind
  // without a template gets its bounds and a marker line.
  void Write(const tv::TView& v) {
    const TKind kind = KindOf(v);
    if (IsAttached(kind)) return;
    switch (kind) {
      case TKind::Button:
        WriteButton(static_cast<const tv::TButton&>(v));
        break;
      case TKind::RadioButtons:
      case TKind::CheckBoxes:
        WriteCluster(static_cast<const tv::TCluster&>(v), kind);
        break;
      case TKind::MultiCheckBoxes:
        WriteMultiCheckBoxes(static_cast<const tv::TMultiCheckBoxes&>(v));
        break;
      case TKind::InputLine:
        WriteInputLine(static_cast<const tv::TInputLine&>(v));
        break;
      case TKind::ListBox:
      case TKind::SortedListBox:
        WriteListBox(static_cast<const tv::TListBox&>(v), kind);
        break;
      case TKind::Memo:
        WriteMemo(static_cast<const tv::TMemo&>(v));
        break;
      case TKind::StaticText:
        Start(v);
        // The two closing parentheses end Init and the New that Start opened; End adds the
        // semicolon. The other templates divide the statement in the same way.
        W.WriteStr("PStaticText, Init(R, '" +
                   QuoteText(static_cast<const tv::TStaticText&>(v).Text) + "'))");
        End(v, kind);
        break;
      case TKind::ParamText: {
        const auto& p = static_cast<const tv::TParamText&>(v);
        Start(v);
        W.WriteStr("PParamText, Init(R, '" + QuoteText(p.Text) + "', " +
                   std::to_string(p.ParamCount) + "))");
        End(v, kind);
        break;
      }
      default:
        Start(v);
        W.WriteStr("Unknown view;\r\n");
        break;
    }
  }

 private:
  void Indent(int extra = 0) { W.WriteFill(' ', Style.Indent + extra); }

  void Assign(const tv::TView& v) {
    Indent();
    // TRect's second corner lies just outside the view, hence origin plus size: a view at (3, 2)
    // of size 10 by 1 gives R.Assign(3, 2, 13, 3).
    W.WriteFmt("R.Assign(%d, %d, %d, %d);\r\n",
               {v.Origin.X, v.Origin.Y, v.Origin.X + v.Size.X, v.Origin.Y + v.Size.Y});
  }

  // The bounds and the start of the creation.
  void Start(const tv::TView& v) {
    // The generated code has a single R for all views, so it must be assigned right before the New
    // that uses it.
    Assign(v);
    Indent();
    W.WriteFmt("%s := New(", {Style.Variable});
  }

  // The end of the creation, HelpCtx and Options when they differ from the
  // defaults, and the insertion.
  void End(const tv::TView& v, TKind kind) {
    W.WriteStr(";\r\n");
    if (v.HelpCtx != 0) {
      Indent();
      W.WriteFmt("%s^.HelpCtx := %s;\r\n", {Style.Variable, Tables.HelpCtx(v.HelpCtx)});
    }
    // The assignment has to come before Insert, since Turbo Vision centers a view with ofCenterX
    // or ofCenterY at the moment it is inserted.
    if (v.Options != DefaultOptions(kind)) {
      Indent();
      W.WriteFmt("%s^.Options := ", {Style.Variable});
      W.WriteStr(FlagList(v.Options, OptionNames) + ";\r\n");
    }
    // A control written on its own has no owner to go into; its statements end here.
    if (!Style.InsertIntoOwner) return;
    Indent();
    W.WriteFmt("Insert(%s);\r\n", {Style.Variable});
  }

  // A label, history icon or scroll bar; variable is empty when the view is
  // inserted without one.
  void Attached(const tv::TView& v, std::string_view variable, const std::string& creation) {
    Assign(v);
    Indent();
    // A view that nothing refers to later is created inside the Insert call. One with a variable,
    // such as a scroll bar in SB1, is assigned first so that the control written after it can name
    // it.
    if (variable.empty())
      W.WriteStr("Insert(New(" + creation + "));\r\n");
    else
      W.WriteStr(std::string(variable) + " := New(" + creation + ");\r\n");
    if (variable.empty()) return;
    Indent();
    W.WriteFmt("Insert(%s);\r\n", {variable});
  }

  // The labels whose Link is v, from the top of the Z-order.
  void Labels(const tv::TView& v) {
    // Without an owner there are no sibling views to search, and a lone control has no place to
    // insert a label.
    if (!Style.InsertIntoOwner || v.Owner == nullptr) return;
    // Several labels may link to the same control, so the search goes on after a match. Each label
    // passes the control's variable to Init and must therefore be written before that variable is
    // reused for the next control.
    for (const tv::TView* p : v.Owner->Subviews())
      if (KindOf(*p) == TKind::Label) {
        const auto& label = static_cast<const tv::TLabel&>(*p);
        if (label.Link == &v)
          Attached(
              label, {},
              "PLabel, Init(R, " + Quoted(label.Text) + ", " + std::string(Style.Variable) + ")");
      }
  }

  void ScrollBar(const tv::TScrollBar* bar, std::string_view variable) {
    // Called ahead of the control's own New, because the control's Init takes the bar as an
    // argument.
    if (bar != nullptr && Style.InsertIntoOwner) Attached(*bar, variable, "PScrollBar, Init(R)");
  }

  // The scroll bar's variable, or "nil" when there is none to write.
  std::string_view BarVariable(const tv::TScrollBar* bar, std::string_view variable) const {
    // The condition must stay the same as in ScrollBar; otherwise Init could name SB1 or SB2 with
    // no assignment before it, or one left from an earlier control.
    return bar != nullptr && Style.InsertIntoOwner ? variable : "nil";
  }

  void WriteButton(const tv::TButton& b) {
    Start(b);
    // FlagList would give "0" for a button without flags, so that case is written by its
    // constant's name instead.
    W.WriteStr("PButton, Init(R, " + Quoted(b.Title) + ", " + Tables.Command(b.Command) + ", " +
               (b.Flags == 0 ? std::string("bfNormal") : FlagList(b.Flags, ButtonFlagNames)) +
               "))");
    End(b, TKind::Button);
  }

  // Writes the strings as nested NewSItem calls. Two items A and B become NewSItem('A',
  // NewSItem('B', nil)), with the parentheses closed together after "nil", one per item. No line
  // end follows, so the caller continues on the same line. Strings must not be null.
  void Items(const tv::TCluster& c, int indent) {
    for (const std::string& item : *c.Strings) {
      W.WriteFill(' ', indent);
      W.WriteStr("NewSItem(" + Quoted(item) + ",\r\n");
    }
    W.WriteFill(' ', indent);
    W.WriteStr("nil" + std::string(size_t(c.Count()), ')'));
  }

  void WriteCluster(const tv::TCluster& c, TKind kind) {
    Start(c);
    W.WriteStr(kind == TKind::RadioButtons ? "PRadioButtons, Init(R,\r\n"
                                           : "PCheckBoxes, Init(R,\r\n");
    // The items stand two columns further in than the statement itself, and the closing
    // parentheses return to its indentation.
    Items(c, Style.Indent + 2);
    W.WriteStr("\r\n");
    Indent();
    W.WriteStr("))");
    End(c, kind);
    Labels(c);
  }

  void WriteMultiCheckBoxes(const tv::TMultiCheckBoxes& c) {
    Start(c);
    W.WriteStr("PMultiCheckBoxes, Init(R,\r\n");
    Items(c, 4);
    // The number of states, the flags and the state characters follow the item list as further
    // arguments of Init. The state characters go through Quoted, as they may include an
    // apostrophe.
    W.WriteFmt(",\r\n  %d, ", {c.SelRange});
    W.WriteStr(MultiCheckFlagsArgument(c.Flags) + Quoted(c.States) + "))");
    End(c, TKind::MultiCheckBoxes);
    Labels(c);
  }

  // The line must exist before its validator, labels and history icon are written, as all of these
  // refer to it through the style's variable.
  void WriteInputLine(const tv::TInputLine& line) {
    Start(line);
    W.WriteFmt("PInputLine, Init(R, %d))", {line.MaxLen});
    End(line, TKind::InputLine);
    if (line.Validator) WriteValidator(*line.Validator);
    Labels(line);
    if (!Style.InsertIntoOwner || line.Owner == nullptr) return;
    // The first history icon linked to this line is the one written; unlike labels, further ones
    // are not looked for.
    const tv::TView* history = line.Owner->FirstThat([&](tv::TView* p) {
      return KindOf(*p) == TKind::History && static_cast<tv::THistory*>(p)->Link == &line;
    });
    // The variable is declared as PView while THistory's Init expects an input line, which is why
    // the generated code casts it to PInputLine.
    if (history != nullptr)
      Attached(*history, {},
               "PHistory, Init(R, PInputLine(" + std::string(Style.Variable) + "), " +
                   std::to_string(static_cast<const tv::THistory*>(history)->HistoryId) + ")");
  }

  // Creates the validator in the variable V and hands it to the input line just written. The class
  // is compared exactly, as for controls.
  void WriteValidator(const tv::TValidator& v) {
    // Starts as "any option set"; the picture validator's branch narrows it, since its Init
    // already receives one of the options.
    bool optionsLine = v.Options != 0;
    if (typeid(v) == typeid(tv::TRangeValidator)) {
      const auto& range = static_cast<const tv::TRangeValidator&>(v);
      Indent();
      W.WriteFmt("V := New(PRangeValidator, Init(%d, %d));\r\n", {range.Min, range.Max});
    } else if (typeid(v) == typeid(tv::TFilterValidator)) {
      Indent();
      W.WriteStr("V := New(PFilterValidator, Init(" +
                 SetLiteral(static_cast<const tv::TFilterValidator&>(v).ValidChars) + "));\r\n");
    } else if (typeid(v) == typeid(tv::TStringLookUpValidator)) {
      const auto& lookup = static_cast<const tv::TStringLookUpValidator&>(v);
      Indent();
      W.WriteStr("Strs := New(PStringCollection, Init(10, 2));\r\n");
      Indent();
      // Inside "with Strs^" the name Insert means the collection's method and not that of the
      // dialog around it. When the validator has no collection the block stays empty, and the
      // generated validator gets an empty list.
      W.WriteStr("with Strs^ do begin\r\n");
      if (lookup.Strings)
        for (const std::string& s : *lookup.Strings) {
          Indent(2);
          W.WriteStr("Insert(NewStr(" + Quoted(s) + "));\r\n");
        }
      Indent();
      W.WriteStr("end;\r\n");
      Indent();
      W.WriteStr("V := New(PStringLookUpValidator, Init(Strs));\r\n");
    } else if (typeid(v) == typeid(tv::TPXPictureValidator)) {
      Indent();
      W.WriteStr("V := New(PPXPictureValidator, Init(" +
                 Quoted(static_cast<const tv::TPXPictureValidator&>(v).Pic) + ", " +
                 ((v.Options & tv::voFill) != 0 ? "True" : "False") + "));\r\n");
      // The Boolean argument of Init already carries voFill. Options of voFill alone need no
      // further line, while voFill together with voTransfer is written out in full, because the
      // assignment replaces the whole value.
      optionsLine = v.Options != 0 && v.Options != tv::voFill;
    } else {
      // Returning here also skips SetValidator. Otherwise the input line would be given whatever V
      // held from an earlier control.
      return;  // a validator of another class has no template
    }
    if (optionsLine) {
      Indent();
      W.WriteStr("V^.Options := " + FlagList(v.Options, ValidatorOptionNames) + ";\r\n");
    }
    Indent();
    // SetValidator belongs to TInputLine and the variable is a plain PView, hence the cast.
    W.WriteFmt("PInputLine(%s)^.SetValidator(V);\r\n", {Style.Variable});
  }

  // Serves both list box kinds, which differ in the class name alone. The scroll bar comes first
  // because Init names it, the labels last because they name the box.
  void WriteListBox(const tv::TListBox& box, TKind kind) {
    ScrollBar(box.VScrollBar, "SB1");
    Start(box);
    W.WriteFmt(
        kind == TKind::ListBox ? "PListBox, Init(R, %d, %s))" : "PSortedListBox, Init(R, %d, %s))",
        {box.NumCols, BarVariable(box.VScrollBar, "SB1")});
    End(box, kind);
    Labels(box);
  }

  void WriteMemo(const tv::TMemo& memo) {
    ScrollBar(memo.VScrollBar, "SB1");
    ScrollBar(memo.HScrollBar, "SB2");
    Start(memo);
    // Init takes the horizontal bar before the vertical one, so SB2 stands ahead of SB1. The "nil"
    // is the indicator argument.
    W.WriteFmt(
        "PMemo, Init(R, %s, %s, nil, %d))",
        {BarVariable(memo.HScrollBar, "SB2"), BarVariable(memo.VScrollBar, "SB1"), memo.BufSize});
    End(memo, TKind::Memo);
    Labels(memo);
  }

  TSourceWriter& W;
  const TControlStyle& Style;
  const TSourceTables& Tables;
};

// The subviews in the order they were inserted (bottom of the Z-order first),
// which is the order of the dialog's data.
template <class F>
void ForEachInserted(const tv::TDialog& dialog, F f) {
  // Subviews() starts at the top of the Z-order, so it is walked backwards. As Insert puts a new
  // view on top of the earlier ones, generated code in this sequence rebuilds the same Z-order.
  const auto& list = dialog.Subviews();
  for (auto it = list.rbegin(); it != list.rend(); ++it) f(**it);
}

// Holds what the parts of one dialog's source share: its identifier, the effective options and the
// type name. Run is the entry point and picks the parts by the option bits.
class TDialogGenerator {
 public:
  // TypeName is computed from the members Name and Options, not from the parameters. Members are
  // initialized in the order of their declaration, so these two must stay declared ahead of it.
  TDialogGenerator(TSourceWriter& w, const tv::TDialog& dialog, std::string_view key,
                   uint16_t options, const TSourceTables& tables)
      : W(w),
        Dialog(dialog),
        Name(PascalName(key)),
        Options(WithOwnTypeForRegistration(options)),
        TypeName((Options & goInheritedMethods) != 0 ? Name : std::string("Dialog")),
        Tables(tables) {}

  // In a declarations pass the types come first, then the function heading; in a code pass the
  // methods precede the Make function. When both passes are requested together the heading is left
  // out, because the whole function follows at once.
  void Run() {
    const bool declarations = Has(gpDeclarations), code = Has(gpCode);
    const bool ownType = declarations && Has(goInheritedMethods);
    if (ownType) WriteObjectType();
    // WriteObjectType has already opened a "type" section, which the record then continues;
    // without an own type the record must open one itself.
    if (declarations && Has(goTransferRecord)) WriteTransferRecord(!ownType);
    if (declarations && !code) W.WriteFmt("function Make%s: P%s;\r\n\r\n", {Name, TypeName});
    if (code && Has(goInheritedMethods)) WriteMethods();
    if (code) WriteMake();
  }

 private:
  // True when at least one of the given bits is set.
  bool Has(uint16_t option) const { return (Options & option) != 0; }

  // Declares a TDialog descendant whose methods WriteMethods fills in, so the two lists must be
  // kept in step. Load and Store are also the methods that the registration record points to.
  void WriteObjectType() {
    W.WriteStr("type\r\n");
    W.WriteFmt("  P%s = ^T%s;\r\n  T%s = Object(TDialog)\r\n", {Name, Name, Name});
    W.WriteStr(
        "    constructor Init(var Bounds: TRect; ATitle: String);\r\n"
        "    constructor Load(var S: TStream);\r\n"
        "    destructor Done; virtual;\r\n"
        "    function DataSize: Word; virtual;\r\n");
    W.WriteStr(
        "    function GetPalette: PPalette; virtual;\r\n"
        "    procedure GetData(var Rec); virtual;\r\n"
        "    procedure HandleEvent(var Event: TEvent); virtual;\r\n"
        "    procedure SetData(var Rec); virtual;\r\n"
        "    procedure Store(var S: TStream);\r\n"
        "  end;\r\n\r\n");
  }

  // One counter per kind of control that transfers data.
  struct TCounters {
    // Numbers start at 1 and run separately for each kind, so field names stay unique: two input
    // lines and a memo give Input1Data, Input2Data and MemoBuf1.
    int Memo = 1, Radio = 1, Check = 1, MCheck = 1, Input = 1, List = 1, SList = 1, PText = 1;
  };

  void Field(std::string_view format, std::initializer_list<TFmtParam> params) {
    W.WriteFill(' ', 4);
    W.WriteFmt(format, params);
  }

  // The data of an input line: a Longint when its range validator (written
  // by WriteValidator) has voTransfer; otherwise the length byte and MaxLen
  // characters, declared as an array of Char of those bytes where no String
  // has that length (0, above 255).
  void WriteInputField(const tv::TInputLine& line, int n) {
    const tv::TValidator* validator = line.Validator.get();
    // Three layouts are possible. A limit of 20 gives String[20], which takes 21 bytes; a limit of
    // 300 gives array [0..300], 301 bytes. A field of the wrong size would shift all fields after
    // it.
    if (validator != nullptr && typeid(*validator) == typeid(tv::TRangeValidator) &&
        (validator->Options & tv::voTransfer) != 0)
      Field("Input%dData: Longint;\r\n", {n});
    else if (line.Limit() >= 1 && line.Limit() <= 255)
      Field("Input%dData: String[%d];\r\n", {n, line.Limit()});
    else
      Field("Input%dData: array [0..%d] of Char;\r\n", {n, line.Limit()});
  }

  // Declares a record that matches the dialog's data byte for byte, one or more fields per control
  // that transfers data. withType tells whether the "type" keyword still has to be written.
  void WriteTransferRecord(bool withType) {
    if (withType) W.WriteStr("type\r\n");
    W.WriteFmt("  T%sData = record\r\n", {Name});
    TCounters n;
    // GetData and SetData of a group pass the data in this sequence without any names, so the
    // position of a field is what ties it to its control.
    ForEachInserted(Dialog, [&](const tv::TView& v) {
      switch (KindOf(v)) {
        // A BufSize of 1000 gives array [1..1002].
        case TKind::Memo:
          // The memo's data is its Length word and then its buffer.
          Field("MemoBuf%d: array [1..%d] of Byte;\r\n",
                {n.Memo++, static_cast<const tv::TMemo&>(v).BufSize + 2});
          break;
        case TKind::RadioButtons:
          Field("Radio%dValue: Word;\r\n", {n.Radio++});
          break;
        case TKind::CheckBoxes:
          Field("Check%dValue: Word;\r\n", {n.Check++});
          break;
        case TKind::MultiCheckBoxes:
          Field("MCheck%dValue: Longint;\r\n", {n.MCheck++});
          break;
        case TKind::InputLine:
          WriteInputField(static_cast<const tv::TInputLine&>(v), n.Input++);
          break;
        case TKind::ListBox:
          // The list and its focused item form a pair with one number, so the counter moves on
          // with the second field. The sorted list box does the same.
          Field("List%dList: PCollection;\r\n", {n.List});
          Field("List%dFoc: Word;\r\n", {n.List++});
          break;
        case TKind::SortedListBox:
          Field("SList%dList: PSortedCollection;\r\n", {n.SList});
          Field("SList%dFoc: Word;\r\n", {n.SList++});
          break;
        case TKind::ParamText: {
          // One Longint per parameter: if the second parameterized text takes two, its fields are
          // PText2P1 and PText2P2. A text with no parameters adds no field but still uses up its
          // number.
          const int count = static_cast<const tv::TParamText&>(v).ParamCount;
          for (int p = 1; p <= count; ++p) Field("PText%dP%d: Longint;\r\n", {n.PText, p});
          ++n.PText;
          break;
        }
        // Buttons, static texts and other views without a case here add no field.
        default:
          break;
      }
    });
    W.WriteStr("  end;\r\n\r\n");
  }

  // Writes the bodies of the declared methods, each just calling its TDialog counterpart, as a
  // frame to be extended.
  void WriteMethods() {
    // The formatter cuts a result at MaxFormatted characters, so the bodies are formatted in
    // pieces. A piece has at most two places for the name; the last has one and leaves the second
    // parameter unused.
    const std::string_view methods[] = {
        "constructor T%s.Init(var Bounds: TRect; ATitle: String);\r\nbegin\r\n  "
        "TDialog.Init(Bounds, ATitle);\r\nend;\r\n\r\nconstructor T%s.Load(var S: "
        "TStream);\r\nbegin\r\n  TDialog.Load(S);\r\nend;\r\n\r\n",
        "destructor T%s.Done;\r\nbegin\r\n  TDialog.Done;\r\nend;\r\n\r\nfunction "
        "T%s.DataSize: Word;\r\nbegin\r\n  DataSize := TDialog.DataSize;\r\nend;\r\n\r\n",
        "function T%s.GetPalette: PPalette;\r\nbegin\r\n  GetPalette := "
        "TDialog.GetPalette;\r\nend;\r\n\r\nprocedure T%s.GetData(var Rec);\r\nbegin\r\n  "
        "TDialog.GetData(Rec);\r\nend;\r\n\r\n",
        "procedure T%s.HandleEvent(var Event: TEvent);\r\nbegin\r\n  "
        "TDialog.HandleEvent(Event);\r\nend;\r\n\r\nprocedure T%s.SetData(var "
        "Rec);\r\nbegin\r\n  TDialog.SetData(Rec);\r\nend;\r\n\r\n",
        "procedure T%s.Store(var S: TStream);\r\nbegin\r\n  TDialog.Store(S);\r\nend;\r\n\r\n",
    };
    for (std::string_view m : methods) W.WriteFmt(m, {Name, Name});
  }

  // Writes the function that creates the dialog and its controls and returns it. The variables are
  // declared as a fixed set, whichever of them the controls turn out to need.
  void WriteMake() {
    W.WriteFmt(
        "function Make%s: P%s;\r\nvar\r\n  Control, Crnt: PView;\r\n  R: TRect;\r\n  SB1, SB2: "
        "PScrollBar;\r\n  Dlg: PDialog;\r\n  Strs: PStringCollection;\r\n  V: "
        "PValidator;\r\nbegin\r\n",
        {Name, TypeName});
    W.WriteFmt("  R.Assign(%d, %d, %d, %d);\r\n",
               {Dialog.Origin.X, Dialog.Origin.Y, Dialog.Origin.X + Dialog.Size.X,
                Dialog.Origin.Y + Dialog.Size.Y});
    W.WriteFmt("  Dlg := New(P%s, Init(R, ", {TypeName});
    // The title bypasses the formatter so that its length limit cannot cut it.
    W.WriteStr(Quoted(Dialog.Title) + "));\r\n");
    // Within this block Flags, Options, Insert and SelectNext refer to the new dialog without
    // being qualified.
    W.WriteStr("  with Dlg^ do begin\r\n");
    if (Dialog.Flags != DialogFlags)
      W.WriteStr("    Flags := " + FlagList(Dialog.Flags, WindowFlagNames) + ";\r\n");
    if (Dialog.Options != DialogOptions)
      W.WriteStr("    Options := " + FlagList(Dialog.Options, OptionNames) + ";\r\n");
    ForEachInserted(Dialog, [&](const tv::TView& v) {
      TControlStyle style;
      // Control is overwritten by each further view, so the view that had the focus gets a
      // variable of its own, which still points to it when the selection is made at the end.
      style.Variable = &v == Dialog.Current ? "Crnt" : "Control";
      TControlWriter(W, style, Tables).Write(v);
    });
    // Crnt is only assigned when the current subview was written as a control.
    const tv::TView* current = Dialog.Current;
    // Selecting has to wait until all controls are inserted. Without a current view, or when it is
    // an attached one, Crnt was never assigned and the generated code lets the dialog choose with
    // SelectNext.
    if (current != nullptr && !IsAttached(KindOf(*current)))
      W.WriteStr("    Crnt^.Select;\r\n");
    else
      W.WriteStr("    SelectNext(False);\r\n");
    W.WriteStr("  end;\r\n");
    // Dlg is declared as PDialog, so the result is cast to the function's own pointer type.
    W.WriteFmt("  Make%s := P%s(Dlg);\r\nend;\r\n\r\n", {Name, TypeName});
  }

  TSourceWriter& W;
  const tv::TDialog& Dialog;
  const std::string Name;
  const uint16_t Options;
  const std::string TypeName;
  const TSourceTables& Tables;
};

}  // namespace

// A registration record names the type T followed by the dialog's name, with its Load and Store,
// so asking for the record brings in the object type too. Options without that bit come back
// unchanged.
uint16_t WithOwnTypeForRegistration(uint16_t options) {
  return (options & goRegistrationRecord) != 0 ? uint16_t(options | goInheritedMethods) : options;
}

// The key is the resource's key as stored; the generator turns it into an identifier itself. Write
// errors are not reported here but stay in the status of the writer's stream.
void GenerateDialog(TSourceWriter& writer, const tv::TDialog& dialog, std::string_view key,
                    uint16_t options, const TSourceTables& tables) {
  TDialogGenerator(writer, dialog, key, options, tables).Run();
}

// For a single record, which needs its own "const" line. Several records can share one section by
// calling WriteRegistrationRecord directly.
void WriteDialogRegistration(TSourceWriter& writer, std::string_view key, uint16_t objType) {
  writer.WriteStr("const\r\n");
  WriteRegistrationRecord(writer, key, objType);
}

// "%0#" sets the parameter index back to 0 without writing anything, so the "%s" after it takes
// the name again. Two parameters thus fill five places: the name, the ObjType and three more times
// the name.
void WriteRegistrationRecord(TSourceWriter& writer, std::string_view key, uint16_t objType) {
  writer.WriteFmt(
      "  R%s: TStreamRec = \r\n    (ObjType: %d;\r\n     VMTLink: "
      "Ofs(TypeOf(T%0#%s)^);\r\n     Load: @T%0#%s.Load;\r\n     Store: @T%0#%s.Store);\r\n",
      {PascalName(key), objType});
}

// Writes one control in the given style, outside any dialog generator. For a label, history icon,
// scroll bar or frame nothing is written, so a caller that wants one by itself has to produce it
// in another way.
void WriteControl(TSourceWriter& writer, const tv::TView& control, const TControlStyle& style,
                  const TSourceTables& tables) {
  TControlWriter(writer, style, tables).Write(control);
}

}  // namespace korm::sourcegen
