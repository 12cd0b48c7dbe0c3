// Dialogs built in code, in the standard classes, for the dialog generator's
// tests, and a run of the generator into a string.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sourcegen/dialog_generator.hpp"
#include "tv/controls.hpp"
#include "tv/dialog.hpp"

namespace korm::sourcegen::testing {

// A dialog with the stored defaults the generator leaves out: Flags wfMove +
// wfClose and Options 0x1043.
inline std::unique_ptr<tv::TDialog> MakeDialog(const tv::TRect& bounds, std::string_view title) {
  auto d = std::make_unique<tv::TDialog>(bounds, title);
  d->Flags = tv::wfMove | tv::wfClose;
  d->Options = 0x1043;
  return d;
}

// Inserts v into d with the given Options (the class defaults of the
// generator's table unless a test says otherwise) and returns it.
template <class T>
T* Add(tv::TDialog& d, T* v, uint16_t options) {
  v->Options = options;
  d.Insert(v);
  return v;
}

inline std::unique_ptr<tv::TStringCollection> Strings(std::initializer_list<std::string_view> s) {
  auto c = std::make_unique<tv::TStringCollection>(10, 2);
  for (std::string_view x : s) c->Insert(std::string(x));
  return c;
}

// A dialog with every kind of control the generator writes, each attached
// view (labels, a history icon, scroll bars) and every validator; key "Every".
// Its data record, in insertion order: Input1..Input5, Radio1, Check1,
// MCheck1, List1, SList1, MemoBuf1, PText1P1, PText1P2.
inline std::unique_ptr<tv::TDialog> MakeEveryControl() {
  auto d = MakeDialog(tv::TRect(2, 1, 78, 23), "It's all");
  tv::TDialog& g = *d;
  Add(g,
      new tv::TStaticText(tv::TRect(2, 1, 30, 2),
                          "\x03"
                          "Every 'kind'\rof control"),
      0);
  auto* name = Add(g, new tv::TInputLine(tv::TRect(12, 3, 30, 4), 20), 0x1005);
  name->SetValidator(std::make_unique<tv::TFilterValidator>("0123456789"));
  Add(g, new tv::TLabel(tv::TRect(2, 3, 11, 4), "~N~umber", name), 0);
  Add(g, new tv::THistory(tv::TRect(30, 3, 33, 4), name, 11), 0);
  auto* range = Add(g, new tv::TInputLine(tv::TRect(12, 4, 20, 5), 5), 0x1005);
  range->SetValidator(std::make_unique<tv::TRangeValidator>(-5, 99));
  auto* lookup = Add(g, new tv::TInputLine(tv::TRect(12, 5, 30, 6), 10), 0x1005);
  lookup->SetValidator(std::make_unique<tv::TStringLookUpValidator>(Strings({"Red", "Green"})));
  auto* fill = Add(g, new tv::TInputLine(tv::TRect(12, 6, 20, 7), 6), 0x1005);
  fill->SetValidator(std::make_unique<tv::TPXPictureValidator>("##-##", true));
  auto* plain = Add(g, new tv::TInputLine(tv::TRect(12, 7, 20, 8), 6), 0x1007);
  plain->SetValidator(std::make_unique<tv::TPXPictureValidator>("&&&", false));
  auto* radio = Add(g, new tv::TRadioButtons(tv::TRect(35, 3, 50, 5), {"~O~ne", "~T~wo"}), 0x1035);
  Add(g, new tv::TLabel(tv::TRect(35, 2, 45, 3), "~C~hoice", radio), 0);
  Add(g, new tv::TCheckBoxes(tv::TRect(52, 3, 70, 6), {"Bold", "Italic", "Under"}), 0x1035);
  Add(g,
      new tv::TMultiCheckBoxes(tv::TRect(52, 7, 70, 9), {"Left", "Right"}, 3, tv::cfTwoBits, "-+*"),
      0x1035);
  auto* bar = Add(g, new tv::TScrollBar(tv::TRect(20, 10, 21, 14)), 0);
  auto* list = Add(g, new tv::TListBox(tv::TRect(2, 10, 20, 14), 1, bar), 0x0005);
  Add(g, new tv::TLabel(tv::TRect(2, 9, 10, 10), "~L~ist", list), 0);
  Add(g, new tv::TSortedListBox(tv::TRect(23, 10, 40, 14), 2, nullptr), 0x0005);
  auto* hBar = Add(g, new tv::TScrollBar(tv::TRect(42, 14, 70, 15)), 0);
  auto* vBar = Add(g, new tv::TScrollBar(tv::TRect(70, 10, 71, 14)), 0);
  auto* memo = Add(g, new tv::TMemo(tv::TRect(42, 10, 70, 14), hBar, vBar, nullptr, 200), 0x0001);
  Add(g, new tv::TLabel(tv::TRect(42, 9, 50, 10), "~M~emo", memo), 0);
  Add(g, new tv::TParamText(tv::TRect(2, 16, 40, 17), "%d of %s", 2), 0);
  Add(g, new tv::TButton(tv::TRect(50, 18, 60, 20), "O~K~", tv::cmOk, tv::bfDefault), 0x0035);
  Add(g, new tv::TButton(tv::TRect(62, 18, 72, 20), "Help", 3000, tv::bfNormal), 0x0015)->HelpCtx =
      65281;
  name->Select();
  return d;
}

// The text GenerateDialog writes.
inline std::string Generate(const tv::TDialog& dialog, std::string_view key, uint16_t options,
                            const TSourceTables& tables = {}) {
  auto stream = std::make_unique<tv::TMemoryStream>();
  const tv::TMemoryStream& bytes = *stream;
  TSourceWriter writer(std::move(stream));
  GenerateDialog(writer, dialog, key, options, tables);
  writer.Stream().Flush();
  return std::string(bytes.Bytes().begin(), bytes.Bytes().end());
}

}  // namespace korm::sourcegen::testing
