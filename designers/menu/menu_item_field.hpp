// The five item fields of the menu designer: name, parameter text, command,
// help context and key code of the item focused in the tree.
#pragma once

#include <string>

#include "constants/ui/number_field.hpp"
#include "tv/menu.hpp"

namespace korm::designers::menu {

// 65021. While its field does not apply to the focused node the field shows
// "<Not available>" and takes no input. It loads the item on cmItemFocused,
// writes its text back on cmCommitItem and is off on cmFieldsOff; becoming
// available or not it broadcasts cmFieldShown / cmFieldHidden with itself,
// so that its list button and constant name follow it.
//
// Which fields apply:  command item  submenu item  separator
//   name                  yes           yes           no
//   param, command, key   yes           no            no
//   help context          yes           yes           no
class TMenuItemField : public constants::TMenuItemField {
 public:
  using constants::TMenuItemField::TMenuItemField;
  explicit TMenuItemField(tv::TStream& s);

  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;
  // Leaving an empty name field, or a number field whose text is no number,
  // shows why and keeps the focus in the field.
  bool Valid(uint16_t command) override;

  bool Applies(const tv::TMenuItem& item) const;
  // The field's text for item: the name or parameter text as they stand,
  // numbers in decimal, the key code as "$" and four hexadecimal digits.
  std::string TextOf(const tv::TMenuItem& item) const;
  // Writes the text into item; true when that changed it. A text the item
  // cannot take (an empty name, which would make the item a separator; a
  // text that is no number; command 0, which would make it a submenu) leaves
  // the item as it is.
  bool Commit(tv::TMenuItem& item) const;
  void SetAvailable(bool available);
  bool Available() const { return IsAvailable; }

 private:
  bool IsAvailable = false;
};

}  // namespace korm::designers::menu
