// The number fields: input line, constant name display and list button.
#include "constants/ui/number_field.hpp"

#include "constants/constant_table.hpp"
#include "constants/ui/active_tables.hpp"
#include "constants/ui/pick_list.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/group.hpp"
#include "tv/msgbox.hpp"

namespace korm::constants {

// Keeps number fields, the display of the matching constant name and the list button in step
// through broadcasts to their common owner. An input line swallows characters that cannot belong
// to a number and announces cmConstFieldChanged after the events it handles, upon which the name
// view linked to it redraws. Typing "*" sends cmConstListRequest, which the button linked to the
// line answers by running the pick list. Both broadcasts carry the line's address, so several
// fields in one dialog do not disturb each other.
bool IsNumberFieldChar(char c) {
  return c == '$' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

namespace {

// A field also receives the broadcasts it sends to its owner. Answering these two with another
// change notice would recurse without end.
bool IsFieldBroadcast(const tv::TEvent& event) {
  return event.What == tv::evBroadcast && (event.Message.Command == cmConstFieldChanged ||
                                           event.Message.Command == cmConstListRequest);
}

// Keys that carry a character the field does not take are swallowed; "*"
// asks for the pick list. Editing keys and keys without a character (Alt
// combinations) go on to the input line. True when the key was dealt with.
bool FilterNumberKey(tv::TInputLine& line, tv::TEvent& event) {
  if (event.What != tv::evKeyDown) return false;
  const uint8_t ch = event.KeyDown.CharCode();
  // Code 0, which stands for a key without a character, falls under this test as well.
  if (ch < ' ' || ch == 0x7F) return false;
  // A pasted "*" does not open the list; it goes on to the character test below and is dropped
  // there.
  if (ch == '*' && !event.KeyDown.Pasted) {
    line.ClearEvent(event);
    if (line.Owner != nullptr) tv::Message(line.Owner, tv::evBroadcast, cmConstListRequest, &line);
    return true;
  }
  if (IsNumberFieldChar(char(ch))) return false;
  line.ClearEvent(event);
  return true;
}

// A line that is not inserted yet has no owner to tell, so setting its data early is harmless.
void NotifyChanged(tv::TInputLine& line) {
  if (line.Owner != nullptr) tv::Message(line.Owner, tv::evBroadcast, cmConstFieldChanged, &line);
}

}  // namespace

// --- the input lines ------------------------------------------------------------

void TNumberInputLine::HandleEvent(tv::TEvent& event) {
  // Worked out before the event is handled, because handling may clear it and lose its kind.
  const bool notify = !IsFieldBroadcast(event);
  if (!FilterNumberKey(*this, event)) TNumberInputLineBase::HandleEvent(event);
  // The text is not compared with what it was, so the notice also goes out for events that changed
  // nothing.
  if (notify) NotifyChanged(*this);
}

void ReportNotANumber(const std::string& text) {
  tv::MessageBox("\x03\"%s\" is not a number.", {text}, tv::mfError | tv::mfOKButton);
}

bool CheckNumberField(tv::TInputLine& line) {
  uint16_t value = 0;
  if (NumberFieldValue(line.Data, value)) return true;
  ReportNotANumber(line.Data);
  line.Select();
  return false;
}

// An empty result means the user has already been told and the field selected, so the caller only
// has to stop.
std::optional<uint16_t> ReadNumberField(tv::TInputLine& line) {
  if (!CheckNumberField(line)) return std::nullopt;
  uint16_t value = 0;
  NumberFieldValue(line.Data, value);
  return value;
}

void TNumberInputLine::SetData(const void* rec) {
  // Data set from a record does not pass through HandleEvent, so the name view has to be told
  // separately.
  TNumberInputLineBase::SetData(rec);
  NotifyChanged(*this);
}

void TMenuItemField::HandleEvent(tv::TEvent& event) {
  const bool notify = !IsFieldBroadcast(event);
  // When the field does not hold a number the filter is skipped, and every character, "*"
  // included, goes to the base class.
  if (!IsNumberField() || !FilterNumberKey(*this, event)) TMenuItemFieldBase::HandleEvent(event);
  if (notify) NotifyChanged(*this);
}

void TMenuItemField::SetData(const void* rec) {
  TMenuItemFieldBase::SetData(rec);
  NotifyChanged(*this);
}

// --- the name display -------------------------------------------------------------

template <class Base>
std::string TConstNameViewOf<Base>::NameText() const {
  // An unlinked view stays blank, while a linked line whose text is not a number shows "Unknown".
  if (this->Link == nullptr) return {};
  uint16_t value = 0;
  if (!NumberFieldValue(this->Link->Data, value)) return "Unknown";
  return ValueToText(value, TableInForce(this->Table), false, false);
}

template <class Base>
void TConstNameViewOf<Base>::Draw() {
  const uint8_t color = uint8_t(this->GetColor(1));
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', color, this->Size.X);
  // One column in, under the first character of the input line's text.
  b.MoveStr(1, NameText(), color, this->Size.X - 1);
  this->WriteLine(0, 0, this->Size.X, this->Size.Y, b);
}

template <class Base>
tv::TPalette TConstNameViewOf<Base>::GetPalette() const {
  // The static text colour of the owner.
  static constexpr char p[] = "\x06";
  return tv::TPalette(p, 1);
}

template <class Base>
void TConstNameViewOf<Base>::HandleEvent(tv::TEvent& event) {
  Base::HandleEvent(event);
  // The broadcast is not cleared, so other views linked to the same line can react to it too.
  if (event.What == tv::evBroadcast && event.Message.Command == cmConstFieldChanged &&
      event.Message.InfoPtr != nullptr && event.Message.InfoPtr == this->Link)
    this->DrawView();
}

// --- the list button ------------------------------------------------------------

template <class Base>
void TConstListButtonOf<Base>::Draw() {
  tv::TDrawBuffer b;
  // The low byte colours the text outside the tildes and the high byte the text between them: the
  // side characters take palette entry 2, the star entry 1.
  b.MoveCStr(0, "\xDE~*~\xDD", this->GetColor(0x0102));
  this->WriteLine(0, 0, this->Size.X, this->Size.Y, b);
}

template <class Base>
tv::TPalette TConstListButtonOf<Base>::GetPalette() const {
  // The colours of a history icon.
  static constexpr char p[] = "\x16\x17";
  return tv::TPalette(p, 2);
}

template <class Base>
bool TConstListButtonOf<Base>::OpenList() {
  tv::TInputLine* link = this->Link;
  // RunPickList runs its window in the owner of the line, so the button works only for a line in
  // its own group.
  if (link == nullptr || this->Owner == nullptr || link->Owner != this->Owner) return false;
  const TConstantTable* table = TableInForce(this->Table);
  // Focus can fail, for instance when the validator of the current field holds on to it; the list
  // then stays closed.
  if (table == nullptr || !link->Focus()) return false;
  bool accepted = RunPickList(*link, *table, this->Hex);
  // The picked text is set directly and not typed, so the change has to be announced here.
  if (accepted) NotifyChanged(*link);
  return accepted;
}

template <class Base>
void TConstListButtonOf<Base>::HandleEvent(tv::TEvent& event) {
  Base::HandleEvent(event);
  if (event.What == tv::evMouseDown) {
    this->ClearEvent(event);
    OpenList();
  } else if (event.What == tv::evBroadcast && event.Message.Command == cmConstListRequest &&
             event.Message.InfoPtr != nullptr && event.Message.InfoPtr == this->Link) {
    // Cleared so that a request is answered once, even if two buttons are linked to the same line.
    this->ClearEvent(event);
    OpenList();
  }
}

// The template bodies are visible only in this source file, so a further base class needs its own
// instantiation here or its users will not link.
template class TConstNameViewOf<streams::TConstNameViewBase>;
template class TConstNameViewOf<streams::TMenuConstNameViewBase>;
template class TConstListButtonOf<streams::TConstListButtonBase>;
template class TConstListButtonOf<streams::TMenuConstListButtonBase>;

}  // namespace korm::constants
