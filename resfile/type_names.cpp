// The resource type names.
#include "resfile/type_names.hpp"

namespace korm::resfile {

// Maps the ObjType number to its display text with a plain switch; the views refer to string
// literals, so they stay valid for the whole run, and a number without a case, such as 13, gives
// "Unknown object" and not an empty text.
std::string_view ResourceTypeName(uint16_t objType) {
  switch (objType) {
    case 10:
      return "TDialog";
    case 11:
      return "TInputLine";
    case 12:
      return "TButton";
    case 14:
      return "TRadioButtons";
    case 15:
      return "TCheckBoxes";
    case 16:
      return "TListBox";
    case 17:
      return "TStaticText";
    case 18:
      return "TLabel";
    case 20:
      return "TParamText";
    case 27:
      return "TMultiCheckBoxes";
    case 40:
      return "TMenuBar";
    case 41:
      return "TMenuBox";
    case 42:
      return "TStatusLine";
    case 43:
      return "TMenuPopup";
    case 52:
      return "TStringList";
    case 71:
      return "TMemo";
    default:
      return "Unknown object";
  }
}

}  // namespace korm::resfile
