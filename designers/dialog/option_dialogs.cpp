// The option dialogs of the controls and of the designed dialog.
#include "designers/dialog/option_dialogs.hpp"

#include <cstring>

#include "constants/ui/number_field.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/dialog/design_surface.hpp"
#include "designers/dialog/design_undo.hpp"
#include "designers/dialog/label_links.hpp"
#include "designers/dialog/string_item_list.hpp"
#include "designers/dialog/validator_dialogs.hpp"
#include "designers/dialog/view_options.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/frame.hpp"
#include "tv/validator.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::dialog {

namespace {

// A number that the field's own validator has checked (a range).
int32_t CheckedNumber(const TDialogFields& fields, int i) {
  int32_t value = 0;
  tv::StrToLong(fields.Text(i), value);
  return value;
}

// The number typed in input line i, refused with a message as every number
// field refuses a text that is no number; 0 when the dialog has no such line.
std::optional<uint16_t> NumberOf(const TDialogFields& fields, int i) {
  tv::TInputLine* line = fields.Line(i);
  // An empty result means the text was refused; Apply passes that on as false, and Valid then
  // keeps the dialog open.
  return line != nullptr ? constants::ReadNumberField(*line) : std::optional<uint16_t>(0);
}

std::string Decimal(int value) {
  return std::to_string(value);
}

// The history icon linked to an input line, or null.
tv::THistory* HistoryOf(const TDesignInputLine& line) {
  for (tv::TView* v : line.AttachedViews())
    if (auto* icon = dynamic_cast<tv::THistory*>(v)) return icon;
  return nullptr;
}

}  // namespace

// ---- what every option dialog does ----

template <class Base>
void TOptionDialogOf<Base>::SetData(const void* rec) {
  // The record is just a pointer to the edited view, so the dialog works on the live control and
  // not on a copy of its data.
  std::memcpy(&Edited, rec, sizeof Edited);
  if (Edited != nullptr) Show();
}

template <class Base>
void TOptionDialogOf<Base>::HandleEvent(tv::TEvent& event) {
  Base::HandleEvent(event);
  if (event.What != tv::evCommand || Edited == nullptr) return;
  switch (event.Message.Command) {
    case ids::cmViewOptions:
      this->ClearEvent(event);
      ViewOptions();
      break;
    case ids::cmEditLabels:
      this->ClearEvent(event);
      if (TDesignDialog* dialog = DesignDialogOf(Edited->Owner)) EditLabelLinks(*dialog, *Edited);
      break;
    default:
      break;
  }
}

template <class Base>
bool TOptionDialogOf<Base>::Valid(uint16_t command) {
  if (!Base::Valid(command)) return false;
  // OK writes the fields into the control from inside this check, after the fields' own validators
  // have passed; other commands change nothing. Because a false from Apply keeps the dialog open,
  // each Apply has to read the numbers that can be refused before its first assignment.
  return command != tv::cmOk || Edited == nullptr || Apply();
}

template <class Base>
void TOptionDialogOf<Base>::ViewOptions() {
  if (TDesignControl* control = AsDesignControl(Edited)) EditViewOptions(*control);
}

// ---- buttons ----

void TButtonOptDialog::Show() {
  auto* b = EditedAs<TDesignButton>();
  if (b == nullptr) return;
  TDialogFields f = Fields();
  f.SetText(0, b->Title);
  f.SetValue(1, b->Flags);
  f.SetText(2, Decimal(b->Command));
  // Stored holds the values meant for the file, kept apart from those the view runs with in the
  // designer.
  f.SetText(3, Decimal(b->Stored.HelpCtx));
}

bool TButtonOptDialog::Apply() {
  auto* b = EditedAs<TDesignButton>();
  if (b == nullptr) return true;
  TDialogFields f = Fields();
  std::optional<uint16_t> command = NumberOf(f, 2);
  if (!command) return false;
  std::optional<uint16_t> helpCtx = NumberOf(f, 3);
  if (!helpCtx) return false;
  b->Title = f.Text(0);
  b->Flags = uint8_t(f.Value(1) & 0x0F);
  // AmDefault has to follow the flag, or the button would go on being drawn and answering Enter in
  // its former role.
  b->AmDefault = (b->Flags & tv::bfDefault) != 0;
  b->Command = *command;
  b->Stored.HelpCtx = *helpCtx;
  b->DrawView();
  return true;
}

// ---- static texts, labels, parameter texts ----

template <class Base>
void TTextOptDialogOf<Base>::Show() {
  // Labels and parameter texts are static texts too, so this one cast serves the three dialogs
  // built on the template.
  if (auto* text = dynamic_cast<tv::TStaticText*>(this->Edited))
    this->Fields().SetText(0, text->Text);
}

template <class Base>
bool TTextOptDialogOf<Base>::Apply() {
  if (auto* text = dynamic_cast<tv::TStaticText*>(this->Edited)) {
    text->Text = this->Fields().Text(0);
    text->DrawView();
  }
  return true;
}

// ---- input lines ----

void TInputOptDialog::Show() {
  auto* line = EditedAs<TDesignInputLine>();
  if (line == nullptr) return;
  TDialogFields f = Fields();
  f.SetText(0, Decimal(line->MaxLen));
  f.SetText(1, Decimal(line->Stored.HelpCtx));
  tv::THistory* icon = HistoryOf(*line);
  f.SetText(2, Decimal(icon != nullptr ? icon->HistoryId : 0));
}

void TInputOptDialog::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evCommand && event.Message.Command == ids::cmSelectValidator) {
    ClearEvent(event);
    if (auto* line = EditedAs<TDesignInputLine>()) SelectValidator(*line);
    return;
  }
  TOptionDialogOf::HandleEvent(event);
}

bool TInputOptDialog::Apply() {
  auto* line = EditedAs<TDesignInputLine>();
  if (line == nullptr) return true;
  TDialogFields f = Fields();
  // The length in field 0 is not among the numbers refused here: its validator has already run in
  // Base::Valid.
  std::optional<uint16_t> helpCtx = NumberOf(f, 1);
  if (!helpCtx) return false;
  std::optional<uint16_t> historyId = NumberOf(f, 2);
  if (!historyId) return false;
  // A new, empty text for the length, also when the length stays.
  line->MaxLen = int16_t(CheckedNumber(f, 0));
  line->Data.clear();
  // The cursor, scroll and selection positions counted in the old text and could point past the
  // end of the empty one.
  line->CurPos = line->FirstPos = line->SelStart = line->SelEnd = 0;
  line->Stored.HelpCtx = *helpCtx;
  tv::THistory* icon = HistoryOf(*line);
  // Three cases: 0 removes the icon, where FreeAttached accepts that there is none; another number
  // renumbers an existing icon or makes a new one.
  if (*historyId == 0) {
    FreeAttached(icon);
  } else if (icon != nullptr) {
    icon->HistoryId = *historyId;
  } else {
    // The icon takes three columns right of the line: a line at (3, 3, 15, 4) gets it at (15, 3,
    // 18, 4).
    const tv::TRect r = line->GetBounds();
    InsertAttached(*line,
                   NewDesignHistory(tv::TRect(r.B.X, r.A.Y, r.B.X + 3, r.B.Y), line, *historyId));
  }
  line->DrawView();
  return true;
}

// ---- memos ----

void TMemoOptDialog::Show() {
  auto* memo = EditedAs<TDesignMemo>();
  if (memo == nullptr) return;
  TDialogFields f = Fields();
  f.SetText(0, Decimal(memo->BufSize));
  // The button number doubles as two bits, 1 for the horizontal bar and 2 for the vertical one, so
  // both together select button 3.
  f.SetValue(1, (memo->HScrollBar != nullptr ? 1 : 0) | (memo->VScrollBar != nullptr ? 2 : 0));
  f.SetText(2, Decimal(memo->Stored.HelpCtx));
}

bool TMemoOptDialog::Apply() {
  auto* memo = EditedAs<TDesignMemo>();
  if (memo == nullptr) return true;
  TDialogFields f = Fields();
  std::optional<uint16_t> helpCtx = NumberOf(f, 2);
  if (!helpCtx) return false;
  const auto bufSize = uint16_t(CheckedNumber(f, 0));
  if (bufSize != memo->BufSize) memo->SetBufSize(bufSize);
  // Radio buttons: none, horizontal, vertical, both.
  const uint32_t bars = f.Value(1);
  const tv::TRect r = memo->GetBounds();
  if (!(bars & 1)) {
    // The memo's pointer is cleared before the call: FreeAttached spares a bar that a memo or list
    // still points to and would otherwise find this memo and keep the bar.
    FreeAttached(std::exchange(memo->HScrollBar, nullptr));
  } else if (memo->HScrollBar == nullptr) {
    memo->HScrollBar = NewDesignScrollBar(tv::TRect(r.A.X, r.B.Y, r.B.X, r.B.Y + 1));
    // A new bar starts from the memo's present scroll position and limits, so that the two agree
    // at once; at a width of 20 a page step is 10 columns.
    memo->HScrollBar->SetParams(memo->Delta.X, 0, memo->Limit.X - memo->Size.X, memo->Size.X / 2,
                                1);
    InsertAttached(*memo, memo->HScrollBar);
  }
  if (!(bars & 2)) {
    FreeAttached(std::exchange(memo->VScrollBar, nullptr));
  } else if (memo->VScrollBar == nullptr) {
    memo->VScrollBar = NewDesignScrollBar(tv::TRect(r.B.X, r.A.Y, r.B.X + 1, r.B.Y));
    // A page is one line less than the height, so with 4 lines it moves by 3 and one line stays in
    // sight.
    memo->VScrollBar->SetParams(memo->Delta.Y, 0, memo->Limit.Y - memo->Size.Y, memo->Size.Y - 1,
                                1);
    InsertAttached(*memo, memo->VScrollBar);
  }
  memo->Stored.HelpCtx = *helpCtx;
  memo->DrawView();
  return true;
}

// ---- the dialogs with string item lists ----

template <class Base>
TItemsOptDialogOf<Base>::~TItemsOptDialogOf() {
  // The list goes with the dialog's subviews, after the working copy.
  if (tv::TListBox* list = this->StringList) {
    tv::TListBoxRec none;
    list->SetData(&none);
  }
}

template <class Base>
void TItemsOptDialogOf<Base>::ShowStrings(const tv::TStringCollection* strings, int16_t limit,
                                          bool sorted) {
  // Editing happens on a copy, which the list box only borrows; the control's strings change when
  // Apply copies them back, so Cancel has nothing to undo.
  WorkingStrings = CopyStrings(strings, limit, 3, sorted);
  if (tv::TListBox* list = this->StringList) {
    tv::TListBoxRec rec{WorkingStrings.get(), 0};
    list->SetData(&rec);
  }
}

void TClusterOptDialog::Show() {
  auto* cluster = EditedAs<tv::TCluster>();
  if (cluster == nullptr) return;
  ShowStrings(cluster->Strings.get(), cluster->Strings->Count(), false);
  Fields().SetText(1, Decimal(AsDesignControl(Edited)->Stored.HelpCtx));
}

bool TClusterOptDialog::Apply() {
  auto* cluster = EditedAs<tv::TCluster>();
  TDesignControl* control = AsDesignControl(Edited);
  if (cluster == nullptr || control == nullptr) return true;
  std::optional<uint16_t> helpCtx = NumberOf(Fields(), 1);
  if (!helpCtx) return false;
  // Another copy is made, since the list box still shows the working one while the dialog is open.
  cluster->Strings = CopyStrings(Working(), Working()->Count(), 3, false);
  control->Stored.HelpCtx = *helpCtx;
  cluster->DrawView();
  return true;
}

// Finds the fewest bits that can number selRange states and packs them with their mask: the bit
// count goes in the high byte, the mask in the low one. For 3 states 2 bits are needed, since 2 <
// 3 <= 4, giving 2 * 256 + 3 = 0x0203; 5 states give 3 bits and 0x0307. With 0 or 1 state the loop
// does not run and the result is 0.
uint16_t MultiCheckFlags(int selRange) {
  int bits = 0;
  while ((1 << bits) < selRange) ++bits;
  return uint16_t(bits * 256 + ((1 << bits) - 1));
}

void TMultiCheckOptDialog::Show() {
  auto* boxes = EditedAs<TDesignMultiCheckBoxes>();
  if (boxes == nullptr) return;
  ShowStrings(boxes->Strings.get(), boxes->Strings->Count(), false);
  TDialogFields f = Fields();
  f.SetText(1, Decimal(boxes->Stored.HelpCtx));
  f.SetText(2, boxes->States);
}

bool TMultiCheckOptDialog::Apply() {
  auto* boxes = EditedAs<TDesignMultiCheckBoxes>();
  if (boxes == nullptr) return true;
  TDialogFields f = Fields();
  std::optional<uint16_t> helpCtx = NumberOf(f, 1);
  if (!helpCtx) return false;
  boxes->Strings = CopyStrings(Working(), Working()->Count(), 3, false);
  boxes->Stored.HelpCtx = *helpCtx;
  boxes->States = f.Text(2);
  // Each character of the text stands for one state, so its length is the range, and the flags are
  // derived from that range; the three must change together.
  boxes->SelRange = uint8_t(boxes->States.size());
  boxes->Flags = MultiCheckFlags(boxes->SelRange);
  boxes->DrawView();
  return true;
}

void TListOptDialog::Show() {
  auto* list = EditedAs<tv::TListBox>();
  TDesignControl* control = AsDesignControl(Edited);
  if (list == nullptr || control == nullptr) return;
  const auto* strings = dynamic_cast<const tv::TStringCollection*>(list->List());
  ShowStrings(strings, strings != nullptr ? strings->Count() : 10,
              dynamic_cast<tv::TSortedListBox*>(list) != nullptr);
  TDialogFields f = Fields();
  // Radio buttons: none, vertical, horizontal.
  const tv::TScrollBar* bar = list->VScrollBar;
  // The direction is read off the bar's shape: one column wide means vertical, anything else
  // horizontal.
  f.SetValue(1, bar == nullptr ? 0 : (bar->Size.X == 1 ? 1 : 2));
  f.SetText(2, Decimal(control->Stored.HelpCtx));
  f.SetText(3, Decimal(list->NumCols));
}

bool TListOptDialog::Apply() {
  auto* list = EditedAs<tv::TListBox>();
  TDesignControl* control = AsDesignControl(Edited);
  if (list == nullptr || control == nullptr) return true;
  TDialogFields f = Fields();
  std::optional<uint16_t> helpCtx = NumberOf(f, 2);
  if (!helpCtx) return false;
  list->NewList(CopyStrings(Working(), Working()->Count(), 3, false));
  // The list's own scroll bar, also when it is horizontal.
  const uint32_t kind = f.Value(1);
  // A reference to the list's own pointer, so clearing and assigning bar below changes the list
  // itself.
  tv::TScrollBar*& bar = list->VScrollBar;
  // A bar already lying the chosen way stays as it is; for choice 0 keep is false, so an existing
  // bar is given up and none is made.
  const bool keep =
      bar != nullptr && ((kind == 1 && bar->Size.X == 1) || (kind == 2 && bar->Size.X != 1));
  if (!keep) {
    FreeAttached(std::exchange(bar, nullptr));
    const tv::TRect r = list->GetBounds();
    if (kind == 1) bar = NewDesignScrollBar(tv::TRect(r.B.X, r.A.Y, r.B.X + 1, r.B.Y));
    if (kind == 2) bar = NewDesignScrollBar(tv::TRect(r.A.X, r.B.Y, r.B.X, r.B.Y + 1));
    if (bar != nullptr) {
      InsertAttached(*list, bar);
      // The range itself does not change; setting it again makes the list pass its limits on to
      // the new bar.
      list->SetRange(list->Range);
    }
  }
  control->Stored.HelpCtx = *helpCtx;
  list->NumCols = int16_t(CheckedNumber(f, 3));
  list->DrawView();
  return true;
}

// ---- the designed dialog ----

void TDialogOptDialog::Show() {
  auto* d = EditedAs<TDesignDialog>();
  if (d == nullptr) return;
  TDialogFields f = Fields();
  f.SetText(0, d->Title);
  f.SetText(1, Decimal(d->Stored.HelpCtx));
  f.SetValue(2, d->StoredFlags);
  f.SetValue(3, d->Palette);
}

void TDialogOptDialog::ViewOptions() {
  if (auto* d = EditedAs<TDesignDialog>()) EditViewOptions(d->Stored, *d);
}

bool TDialogOptDialog::Apply() {
  auto* d = EditedAs<TDesignDialog>();
  if (d == nullptr) return true;
  TDialogFields f = Fields();
  std::optional<uint16_t> helpCtx = NumberOf(f, 1);
  if (!helpCtx) return false;
  d->Title = f.Text(0);
  d->Stored.HelpCtx = *helpCtx;
  d->StoredFlags = uint8_t(f.Value(2) & 0x0F);
  d->Palette = int16_t(f.Value(3));
  // Set here because RunDialogOptions neither looks at the outcome nor marks anything itself.
  d->Modified = true;
  d->Redraw();
  return true;
}

// ---- running them ----

const char* OptionDialogKey(const TDesignControl& control) {
  const tv::TView& v = control.View();
  if (dynamic_cast<const TDesignButton*>(&v)) return "ButtonOptDlg";
  if (dynamic_cast<const TDesignParamText*>(&v)) return "ParamOptDlg";
  if (dynamic_cast<const TDesignLabel*>(&v)) return "LabelOptDlg";
  if (dynamic_cast<const TDesignStaticText*>(&v)) return "StaticOptDlg";
  if (dynamic_cast<const TDesignInputLine*>(&v)) return "InputOptDlg";
  if (dynamic_cast<const TDesignMemo*>(&v)) return "MemoOptDlg";
  if (dynamic_cast<const TDesignMultiCheckBoxes*>(&v)) return "MultiCheckOptDlg";
  if (dynamic_cast<const TDesignCheckBoxes*>(&v) || dynamic_cast<const TDesignRadioButtons*>(&v))
    return "ClusterOptDlg";
  if (dynamic_cast<const TDesignSortedListBox*>(&v)) return "SortedListOptDlg";
  if (dynamic_cast<const TDesignListBox*>(&v)) return "ListOptDlg";
  return nullptr;
}

void RunControlOptions(TDesignSurface& surface, TDesignControl& control) {
  const char* key = OptionDialogKey(control);
  if (key == nullptr) return;
  // Made before the dialog runs, since OK already writes into the control; on any other end the
  // record is simply dropped.
  auto record = std::make_unique<TOptionsUndo>(control);
  tv::TView* view = &control.View();
  if (ExecuteResourceDialog(key, &view) != tv::cmOk) return;
  undo::PushUndo(std::move(record));
  // Inserted again: centred again if it is centred, and in front.
  tv::TWindow& window = surface.Window();
  window.Lock();
  // Delete only unlinks the view from the window and leaves it alive, and the lock holds back
  // drawing until it is in its new place.
  window.Delete(view);
  window.Insert(view);
  view->Select();
  if (window.Frame != nullptr) window.Frame->DrawView();
  window.Unlock();
  surface.MarkModified();
}

void RunDialogOptions(TDesignDialog& dialog) {
  tv::TView* view = &dialog;
  ExecuteResourceDialog("DialogOptDlg", &view);
}

TDesignScrollBar* NewDesignScrollBar(const tv::TRect& bounds) {
  // The bar belongs to nobody until it is inserted; the window then owns it, while the control
  // only points to it.
  auto* bar = new TDesignScrollBar(bounds);
  bar->BeginDesign();
  bar->Stored = TUserValues::Of(*bar);
  return bar;
}

TDesignHistory* NewDesignHistory(const tv::TRect& bounds, tv::TInputLine* link,
                                 uint16_t historyId) {
  auto* icon = new TDesignHistory(bounds, link, historyId);
  icon->BeginDesign();
  icon->Stored = TUserValues::Of(*icon);
  return icon;
}

void InsertAttached(tv::TView& after, tv::TView* attached) {
  // The attached view comes directly behind its control in the subview order; when the control is
  // the last one, NextView is null and the view goes to the end.
  if (after.Owner != nullptr && attached != nullptr)
    after.Owner->InsertBefore(attached, after.NextView());
}

void FreeAttached(tv::TView* view) {
  if (view == nullptr) return;
  tv::TGroup* dialog = view->Owner;
  // A scroll bar that another control of a read dialog also uses stays.
  if (dialog != nullptr)
    for (tv::TView* v : dialog->Subviews()) {
      // Lists and memos are the users searched for, each with both of its bars. A history icon
      // matches neither and so is freed.
      auto* list = dynamic_cast<tv::TListViewer*>(v);
      auto* memo = dynamic_cast<tv::TMemo*>(v);
      if ((list && (list->HScrollBar == view || list->VScrollBar == view)) ||
          (memo && (memo->HScrollBar == view || memo->VScrollBar == view)))
        return;
    }
  if (dialog != nullptr) dialog->Delete(view);
  delete view;
}

// ---- registration ----

template class TOptionDialogOf<streams::TButtonOptDialogBase>;
template class TOptionDialogOf<streams::TStaticOptDialogBase>;
template class TOptionDialogOf<streams::TLabelOptDialogBase>;
template class TOptionDialogOf<streams::TParamOptDialogBase>;
template class TOptionDialogOf<streams::TInputOptDialogBase>;
template class TOptionDialogOf<streams::TMemoOptDialogBase>;
template class TOptionDialogOf<streams::TClusterOptDialogBase>;
template class TOptionDialogOf<streams::TMultiCheckOptDialogBase>;
template class TOptionDialogOf<streams::TListOptDialogBase>;
template class TOptionDialogOf<streams::TDialogOptDialogBase>;
// The template bodies stand in this file, so code elsewhere links with the bases instantiated
// here; an option dialog on a further base needs its own line.
template class TTextOptDialogOf<streams::TStaticOptDialogBase>;
template class TTextOptDialogOf<streams::TLabelOptDialogBase>;
template class TTextOptDialogOf<streams::TParamOptDialogBase>;
template class TItemsOptDialogOf<streams::TClusterOptDialogBase>;
template class TItemsOptDialogOf<streams::TMultiCheckOptDialogBase>;
template class TItemsOptDialogOf<streams::TListOptDialogBase>;

// Each record ties a type number to its class, so that an option dialog read from a resource comes
// up as the class with the matching Show and Apply.
tv::TStreamRec RButtonOptDialog =
    tv::MakeViewStreamRec<TButtonOptDialog>(streams::otButtonOptDialog);
tv::TStreamRec RInputOptDialog = tv::MakeViewStreamRec<TInputOptDialog>(streams::otInputOptDialog);
tv::TStreamRec RDialogOptDialog =
    tv::MakeViewStreamRec<TDialogOptDialog>(streams::otDialogOptDialog);
tv::TStreamRec RStaticOptDialog =
    tv::MakeViewStreamRec<TStaticOptDialog>(streams::otStaticOptDialog);
tv::TStreamRec RLabelOptDialog = tv::MakeViewStreamRec<TLabelOptDialog>(streams::otLabelOptDialog);
tv::TStreamRec RParamOptDialog = tv::MakeViewStreamRec<TParamOptDialog>(streams::otParamOptDialog);
tv::TStreamRec RListOptDialog = tv::MakeViewStreamRec<TListOptDialog>(streams::otListOptDialog);
tv::TStreamRec RMemoOptDialog = tv::MakeViewStreamRec<TMemoOptDialog>(streams::otMemoOptDialog);
tv::TStreamRec RClusterOptDialog =
    tv::MakeViewStreamRec<TClusterOptDialog>(streams::otClusterOptDialog);
tv::TStreamRec RMultiCheckOptDialog =
    tv::MakeViewStreamRec<TMultiCheckOptDialog>(streams::otMultiCheckOptDialog);

}  // namespace korm::designers::dialog
