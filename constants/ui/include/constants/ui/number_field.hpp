// The number fields of the program's dialogs: an input line for a command,
// help context or key code value, the name of the constant typed shown under
// it, and a button beside it that opens a pick list of the constants.
//
// The three views find each other through the peer references of their
// records (streams/control_records.hpp): the name display and the button
// name their input line. The input line tells them about itself by
// broadcasts to its owner: cmConstFieldChanged after it handled an event (the
// name display redraws), cmConstListRequest when "*" is typed in it (the
// button opens its list).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "streams/control_records.hpp"
#include "tv/input_line.hpp"
#include "tv/view.hpp"

namespace korm::constants {

enum : uint16_t {
  // Broadcast by a number input line after it handled an event; InfoPtr: the line.
  cmConstFieldChanged = 34832,
  // Broadcast by a number input line when "*" was typed; InfoPtr: the line.
  // The list button of that line answers by clearing the event.
  cmConstListRequest = 34833,
};

// The characters a number field takes: "$", the digits and A..F in either case.
bool IsNumberFieldChar(char c);

// The error box for a number field's text that is not a number.
void ReportNotANumber(const std::string& text);
// Whether a number field's text is a number (NumberFieldValue). When it is
// not, ReportNotANumber says so, the field is focused and keeps its text.
bool CheckNumberField(tv::TInputLine& line);
// The value of a number field's text, or nothing after CheckNumberField
// refused it.
std::optional<uint16_t> ReadNumberField(tv::TInputLine& line);

// 65010: the input line of a number field. It takes the characters of
// IsNumberFieldChar (at most MaxLen of them, 5 in the program's dialogs);
// "*" asks the list button for the pick list.
class TNumberInputLine : public streams::TNumberInputLineBase {
 public:
  using TNumberInputLineBase::TNumberInputLineBase;
  void HandleEvent(tv::TEvent& event) override;
  void SetData(const void* rec) override;
};

// 65021: the menu designer's item fields. The command, help context and key
// code fields (Field 2, 3, 4) behave as number input lines; the name and the
// parameter text (0, 1) take any text and only report their changes.
class TMenuItemField : public streams::TMenuItemFieldBase {
 public:
  using TMenuItemFieldBase::TMenuItemFieldBase;
  void HandleEvent(tv::TEvent& event) override;
  void SetData(const void* rec) override;
  bool IsNumberField() const { return Field >= fCommand && Field <= fKeyCode; }
};

// The behaviour of the constant name display (65013, 65022) over the record
// class Base: it shows ValueToText(value typed, table, false, false) of its
// input line, and "Unknown" while the line holds no number.
template <class Base>
class TConstNameViewOf : public Base {
 public:
  using Base::Base;
  void Draw() override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  // The text shown.
  std::string NameText() const;
};

// The behaviour of the list button (65012, 65023) over the record class
// Base: drawn as 0xDE "*" 0xDD; a click, or "*" typed in its input line, runs
// the pick list of its table (hexadecimal when Hex).
template <class Base>
class TConstListButtonOf : public Base {
 public:
  using Base::Base;
  void Draw() override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  // Focuses the input line and runs the pick list; true when a constant was
  // taken. Nothing happens without an input line, an owner or a table.
  bool OpenList();
};

class TConstNameView : public TConstNameViewOf<streams::TConstNameViewBase> {
 public:
  using TConstNameViewOf::TConstNameViewOf;
};
class TMenuConstNameView : public TConstNameViewOf<streams::TMenuConstNameViewBase> {
 public:
  using TConstNameViewOf::TConstNameViewOf;
};
class TConstListButton : public TConstListButtonOf<streams::TConstListButtonBase> {
 public:
  using TConstListButtonOf::TConstListButtonOf;
};
class TMenuConstListButton : public TConstListButtonOf<streams::TMenuConstListButtonBase> {
 public:
  using TConstListButtonOf::TConstListButtonOf;
};

extern template class TConstNameViewOf<streams::TConstNameViewBase>;
extern template class TConstNameViewOf<streams::TMenuConstNameViewBase>;
extern template class TConstListButtonOf<streams::TConstListButtonBase>;
extern template class TConstListButtonOf<streams::TMenuConstListButtonBase>;

}  // namespace korm::constants
