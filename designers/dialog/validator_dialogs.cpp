// Choosing and setting up the validator of a designed input line.
#include "designers/dialog/validator_dialogs.hpp"

#include <memory>
#include <string>

#include "app/services/services.hpp"
#include "designers/dialog/program_dialogs.hpp"
#include "designers/dialog/string_item_list.hpp"
#include "sourcegen/literals.hpp"
#include "streams/program_ids.hpp"

namespace korm::designers::dialog {

namespace {

// Null comes back both for a line without a validator and for one whose validator is of another
// class, so an editor starts from empty values in either case. A derived class matches too; the
// line keeps ownership.
template <class V>
const V* ValidatorAs(const tv::TInputLine& line) {
  return dynamic_cast<const V*>(line.Validator.get());
}

}  // namespace

// A null pointer fails every cast and so gives None, which lets callers pass the line's validator
// unchecked.
TValidatorKind KindOf(const tv::TValidator* validator) {
  // A range validator is also a filter validator: it is asked first.
  if (dynamic_cast<const tv::TRangeValidator*>(validator)) return TValidatorKind::Range;
  if (dynamic_cast<const tv::TFilterValidator*>(validator)) return TValidatorKind::Filter;
  if (dynamic_cast<const tv::TStringLookUpValidator*>(validator)) return TValidatorKind::Lookup;
  if (dynamic_cast<const tv::TPXPictureValidator*>(validator)) return TValidatorKind::Picture;
  return TValidatorKind::None;
}

// Each pass loads the dialog again and presets it from the line as it is now. Only a cancelled
// kind dialog leads to another pass; accepting, or a dialog that cannot be loaded, ends the loop.
void SelectValidator(tv::TInputLine& line) {
  for (;;) {
    auto dialog = LoadProgramDialog("SelValDlg");
    if (dialog == nullptr) return;
    TDialogFields fields(*dialog);
    // The enum value doubles as the button index: a range validator gives 2, the third button. The
    // switch below casts the answer back the same way, so the enum's order must follow the
    // dialog's.
    fields.SetValue(0, uint32_t(KindOf(line.Validator.get())));
    if (RunModal(*dialog) == tv::cmCancel) return;
    // Preset for the None case, which opens no second dialog and must still end the loop.
    TValidatorEdit edit = TValidatorEdit::Accepted;
    switch (TValidatorKind(fields.Value(0))) {
      case TValidatorKind::None:
        line.SetValidator(nullptr);
        break;
      case TValidatorKind::Filter:
        edit = EditFilterValidator(line);
        break;
      case TValidatorKind::Range:
        edit = EditRangeValidator(line);
        break;
      case TValidatorKind::Lookup:
        edit = EditLookupValidator(line);
        break;
      case TValidatorKind::Picture:
        edit = EditPictureValidator(line);
        break;
    }
    if (edit != TValidatorEdit::Cancelled) return;
  }
}

TValidatorEdit EditFilterValidator(tv::TInputLine& line) {
  const auto* filter = ValidatorAs<tv::TFilterValidator>(line);
  // The cast above also accepts a range validator, as it derives from the filter class. Dropping
  // it here keeps its character set from being offered as the user's own filter.
  if (KindOf(filter) != TValidatorKind::Filter) filter = nullptr;
  const std::string shown =
      filter != nullptr ? sourcegen::SetLiteral(filter->ValidChars).substr(0, 255) : "[]";
  for (;;) {
    auto dialog = LoadProgramDialog("FilterValOptDlg");
    if (dialog == nullptr) return TValidatorEdit::Missing;
    TDialogFields fields(*dialog);
    fields.SetText(0, shown);
    if (RunModal(*dialog) == tv::cmCancel) return TValidatorEdit::Cancelled;
    tv::TCharSet set;
    // The set reaches the line only after the text has parsed, so a refused text leaves the former
    // validator in place.
    if (sourcegen::ParseSetLiteral(fields.Text(0), set)) {
      line.SetValidator(std::make_unique<tv::TFilterValidator>(set));
      return TValidatorEdit::Accepted;
    }
    app::Services().Message(ids::msgSyntaxError, app::mfErrorOk);
  }
}

TValidatorEdit EditRangeValidator(tv::TInputLine& line) {
  auto dialog = LoadProgramDialog("RangeValOptDlg");
  if (dialog == nullptr) return TValidatorEdit::Missing;
  TDialogFields fields(*dialog);
  const auto* range = ValidatorAs<tv::TRangeValidator>(line);
  fields.SetText(0, std::to_string(range != nullptr ? range->Min : 0));
  fields.SetText(1, std::to_string(range != nullptr ? range->Max : 0));
  if (RunModal(*dialog) == tv::cmCancel) return TValidatorEdit::Cancelled;
  // The fields' own range validators have refused anything that is no LongInt.
  int32_t min = 0, max = 0;
  tv::StrToLong(fields.Text(0), min);
  tv::StrToLong(fields.Text(1), max);
  // This frees the validator that range points to; its bounds were turned into text before the
  // dialog ran, so nothing reads it afterwards.
  line.SetValidator(std::make_unique<tv::TRangeValidator>(min, max));
  return TValidatorEdit::Accepted;
}

TValidatorEdit EditLookupValidator(tv::TInputLine& line) {
  auto dialog = LoadProgramDialog("StrLookUpValOptDlg");
  if (dialog == nullptr) return TValidatorEdit::Missing;
  const auto* lookup = ValidatorAs<tv::TStringLookUpValidator>(line);
  // The list edits a copy, so cancelling leaves the line's own strings untouched. Without a lookup
  // validator the source is null and the dialog starts with no strings.
  std::unique_ptr<tv::TStringCollection> strings =
      CopyStrings(lookup != nullptr ? lookup->Strings.get() : nullptr, 10, 5, true, true);
  TDialogFields fields(*dialog);
  if (tv::TListBox* list = fields.List(0)) {
    // The record lends the list a plain pointer; strings stays the owner and is passed on to the
    // new validator further down.
    tv::TListBoxRec rec{strings.get(), 0};
    list->SetData(&rec);
  }
  // The result is kept because the dialog must be gone before it is examined: strings is declared
  // later than dialog, so on a plain return it would be freed first, under the list still showing
  // it.
  uint16_t ended = RunModal(*dialog);
  dialog.reset();  // the list shows the strings until it is gone
  if (ended == tv::cmCancel) return TValidatorEdit::Cancelled;
  line.SetValidator(std::make_unique<tv::TStringLookUpValidator>(std::move(strings)));
  return TValidatorEdit::Accepted;
}

TValidatorEdit EditPictureValidator(tv::TInputLine& line) {
  const auto* picture = ValidatorAs<tv::TPXPictureValidator>(line);
  // Text and flag live outside the loop, so a reopened dialog shows the last input rather than the
  // validator's values.
  std::string pic = picture != nullptr ? picture->Pic : std::string();
  bool autoFill = picture != nullptr && (picture->Options & tv::voFill);
  for (;;) {
    auto dialog = LoadProgramDialog("PictureValOptDlg");
    if (dialog == nullptr) return TValidatorEdit::Missing;
    TDialogFields fields(*dialog);
    fields.SetText(0, pic);
    fields.SetValue(1, autoFill ? 1 : 0);
    if (RunModal(*dialog) == tv::cmCancel) return TValidatorEdit::Cancelled;
    pic = fields.Text(0);
    autoFill = (fields.Value(1) & 1) != 0;
    // An empty picture means no validator at all. It counts as accepted, so "Select validator"
    // does not come back.
    if (pic.empty()) {
      line.SetValidator(nullptr);
      return TValidatorEdit::Accepted;
    }
    // The picture is checked as the validator itself checks it.
    auto validator = std::make_unique<tv::TPXPictureValidator>(pic, autoFill);
    // A validator with a syntax error is freed at the end of the pass, and the line keeps the one
    // it had.
    if (validator->Status != tv::vsSyntax) {
      line.SetValidator(std::move(validator));
      return TValidatorEdit::Accepted;
    }
    app::Services().Message(ids::msgSyntaxError, app::mfErrorOk);
  }
}

}  // namespace korm::designers::dialog
