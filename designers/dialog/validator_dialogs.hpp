// The validator of an input line in the designer: "Select validator"
// (SelValDlg) chooses the kind, and one dialog per kind sets it up
// (FilterValOptDlg, RangeValOptDlg, StrLookUpValOptDlg, PictureValOptDlg).
#pragma once

#include <cstdint>

#include "tv/input_line.hpp"
#include "tv/validator.hpp"

namespace korm::designers::dialog {

// The kinds in the order of the radio buttons of "Select validator".
enum class TValidatorKind : uint8_t { None, Filter, Range, Lookup, Picture };

// The kind of validator; validators of other classes count as none.
TValidatorKind KindOf(const tv::TValidator* validator);

// "~V~alidator": runs "Select validator" from the line's current kind, then
// the dialog of the chosen kind; cancelling that dialog opens "Select
// validator" again. Cancel there changes nothing, "~N~one" removes the
// validator. A new validator replaces (and frees) the old one.
void SelectValidator(tv::TInputLine& line);

enum class TValidatorEdit : uint8_t { Accepted, Cancelled, Missing };

// The dialogs of the four kinds, each started from the line's validator when
// it is of that kind. A filter set or picture that does not parse is refused
// with "Syntax error." and its dialog opens again (a filter with the text it
// first showed, a picture with what was typed).
TValidatorEdit EditFilterValidator(tv::TInputLine& line);
TValidatorEdit EditRangeValidator(tv::TInputLine& line);
TValidatorEdit EditLookupValidator(tv::TInputLine& line);
TValidatorEdit EditPictureValidator(tv::TInputLine& line);

}  // namespace korm::designers::dialog
