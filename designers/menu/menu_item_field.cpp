// The menu designer's item fields.
#include "designers/menu/menu_item_field.hpp"

#include <cstdio>

#include "app/services/services.hpp"
#include "constants/constant_table.hpp"
#include "designers/menu/menu_commands.hpp"
#include "designers/menu/menu_edit_dialog.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"

namespace korm::designers::menu {

namespace {

// Shows one property of the menu item focused in the tree and writes the edited text back. A focus
// broadcast loads the text and turns the field on, a commit broadcast parses it into the item, and
// the off broadcast hides it. The text of an earlier item stays in Data while the field is off, so
// drawing, input, the commit broadcast and validation each look at IsAvailable first.
constexpr std::string_view NotAvailable = "<Not available>";

// Keys that reach the input line while it is not available; the rest (Tab,
// Enter, Esc, Alt and function keys) go on to the window.
bool IsInputKey(const tv::KeyDownEvent& key) {
  if (key.CharCode() >= ' ') return true;
  switch (key.KeyCode) {
    case tv::kbBack:
    case tv::kbDel:
    case tv::kbIns:
    case tv::kbHome:
    case tv::kbEnd:
    case tv::kbLeft:
    case tv::kbRight:
      return true;
    default:
      return false;
  }
}

}  // namespace

TMenuItemField::TMenuItemField(tv::TStream& s) : constants::TMenuItemField(s) {
  // The texts are checked whenever the focus leaves the field; the item to
  // show comes by broadcast.
  Options |= tv::ofValidate;
  EventMask |= tv::evBroadcast;
}

bool TMenuItemField::Applies(const tv::TMenuItem& item) const {
  if (item.IsSeparator()) return false;
  switch (Field) {
    case fName:
    case fHelpCtx:
      return true;
    default:
      return !item.IsSubMenu();
  }
}

std::string TMenuItemField::TextOf(const tv::TMenuItem& item) const {
  switch (Field) {
    case fName:
      return item.Name;
    case fParam:
      return item.Param;
    case fCommand:
      return std::to_string(item.Command);
    case fHelpCtx:
      return std::to_string(item.HelpCtx);
    default: {
      char text[8];
      // Eight bytes are enough for "$", four digits and the terminating zero: key code 0x2D00
      // gives "$2D00".
      std::snprintf(text, sizeof text, "$%04X", unsigned(item.KeyCode));
      return text;
    }
  }
}

bool TMenuItemField::Commit(tv::TMenuItem& item) const {
  if (!Applies(item)) return false;
  if (Field == fName || Field == fParam) {
    std::string& text = Field == fName ? item.Name : item.Param;
    // An equal text counts as no change, so the dialog is not told of an edit that did nothing.
    if (Data == text || (Field == fName && Data.empty())) return false;
    text = Data;
    return true;
  }
  uint16_t value = 0;
  if (!constants::NumberFieldValue(Data, value) || (Field == fCommand && value == 0)) return false;
  // Name and parameter text have returned above, so the last branch is the key code.
  uint16_t& stored =
      Field == fCommand ? item.Command : (Field == fHelpCtx ? item.HelpCtx : item.KeyCode);
  // Values are compared, not texts, so the same number written another way is no change.
  if (stored == value) return false;
  stored = value;
  return true;
}

void TMenuItemField::SetAvailable(bool available) {
  // Set before the broadcast, so a receiver that asks Available() gets the new state.
  IsAvailable = available;
  // Told every time: the views beside a field start shown whatever it shows.
  if (Owner != nullptr)
    tv::Message(Owner, tv::evBroadcast, available ? cmFieldShown : cmFieldHidden, this);
  DrawView();
}

void TMenuItemField::Draw() {
  if (IsAvailable) {
    constants::TMenuItemField::Draw();
    return;
  }
  const uint8_t color = uint8_t(GetColor((State & tv::sfFocused) != 0 ? 2 : 1));
  tv::TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(1, NotAvailable, color, Size.X - 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(0, 0);
}

void TMenuItemField::HandleEvent(tv::TEvent& event) {
  if (event.What == tv::evBroadcast) {
    switch (event.Message.Command) {
      case cmItemFocused: {
        auto* item = static_cast<tv::TMenuItem*>(event.Message.InfoPtr);
        if (item != nullptr && Applies(*item)) {
          // The text goes in before the field is turned on, so that the redraw in SetAvailable
          // shows the new item's value.
          SetText(TextOf(*item));
          SetAvailable(true);
          SelectAll(true);
          // The constant name under the field names the new value.
          if (Owner != nullptr)
            tv::Message(Owner, tv::evBroadcast, constants::cmConstFieldChanged, this);
        } else {
          SetAvailable(false);
        }
        // The event is left uncleared, since the other fields need the same broadcast.
        return;
      }
      case cmFieldsOff:
        SetAvailable(false);
        return;
      case cmCommitItem: {
        auto* item = static_cast<tv::TMenuItem*>(event.Message.InfoPtr);
        // The flag is raised here but not lowered, so a field without a change does not wipe out
        // the change of one before it.
        if (IsAvailable && item != nullptr && Commit(*item))
          if (auto* dialog = dynamic_cast<TMenuEditDialog*>(Owner)) dialog->CommitChanged = true;
        return;
      }
      default:
        break;
    }
  }
  if (!IsAvailable) {
    // A typed letter is swallowed, while Tab returns uncleared for the window to act on. Mouse
    // clicks return uncleared too; broadcasts and commands go on to the base class.
    if (event.What == tv::evKeyDown && IsInputKey(event.KeyDown)) ClearEvent(event);
    if (event.What == tv::evKeyDown || event.What == tv::evMouseDown) return;
  }
  constants::TMenuItemField::HandleEvent(event);
}

bool TMenuItemField::Valid(uint16_t command) {
  // Cancelling has to work with a bad text in the field, and a leftover text in a field that is
  // off must not hold the focus.
  if (!IsAvailable || command == tv::cmCancel) return true;
  if (Field == fName && Data.empty()) {
    app::Services().Message(msgNameTooShort, app::mfErrorOk);
    Select();
    return false;
  }
  if (IsNumberField() && !constants::CheckNumberField(*this)) return false;
  return constants::TMenuItemField::Valid(command);
}

}  // namespace korm::designers::menu
