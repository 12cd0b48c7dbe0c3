// The clipboard collection, its class names and filters.
#include "app/services/clipboard.hpp"

#include <typeinfo>

#include "app/services/shell.hpp"
#include "tv/controls.hpp"
#include "tv/dialog.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"

namespace korm::app {

// Keeps the one clipboard of the run and settles which class an entry belongs to. ClassOfType
// turns an ObjType into a type_info, and both the name lookup and the filter compare that with the
// object's dynamic type, so the two agree on what an entry is. The collection lives in the shell
// state and is made by the first call here, so code that reads the shell's pointer directly may
// still find it null.
TClipboard& TheClipboard() {
  auto& clip = Shell().Clipboard;
  if (clip == nullptr) clip = std::make_unique<TClipboard>(5, 1);
  return *clip;
}

void AddToClipboard(std::unique_ptr<tv::TObject> object, std::string description) {
  TClipboardEntry entry;
  entry.Object = std::move(object);
  entry.Description = std::move(description);
  TheClipboard().Insert(std::move(entry));
}

const std::type_info* ClassOfType(uint16_t objType) {
  switch (objType) {
    case 10:
      return &typeid(tv::TDialog);
    case 11:
      return &typeid(tv::TInputLine);
    case 12:
      return &typeid(tv::TButton);
    case 14:
      return &typeid(tv::TRadioButtons);
    case 15:
      return &typeid(tv::TCheckBoxes);
    case 16:
      return &typeid(tv::TListBox);
    case 17:
      return &typeid(tv::TStaticText);
    case 18:
      return &typeid(tv::TLabel);
    case 20:
      return &typeid(tv::TParamText);
    case 27:
      return &typeid(tv::TMultiCheckBoxes);
    case 40:
      return &typeid(tv::TMenuBar);
    case 42:
      return &typeid(tv::TStatusLine);
    case 43:
      return &typeid(tv::TMenuPopup);
    case 68:
      return &typeid(tv::TSortedListBox);
    case 71:
      return &typeid(tv::TMemo);
    default:
      break;
  }
  // Only numbers without a case above depend on the registry, such as 65063. One that is not
  // registered gives null, which callers test before they compare.
  const tv::TStreamRec* rec = tv::TRegistry::Global().Find(objType);
  return rec != nullptr ? rec->VMTLink : nullptr;
}

std::string_view ClipboardClassName(const tv::TObject* object) {
  if (object == nullptr) return "UNKNOWN!!!";
  struct TName {
    uint16_t ObjType;
    std::string_view Name;
  };
  static constexpr TName names[] = {
      {12, "TButton"},       {15, "TCheckBoxes"},    {27, "TMultiCheckBoxes"},
      {14, "TRadioButtons"}, {71, "TMemo"},          {11, "TInputLine"},
      {16, "TListBox"},      {68, "TSortedListBox"}, {10, "TDialog"},
      {40, "TMenuBar"},      {43, "TMenuPopup"},     {17, "TStaticText"},
      {18, "TLabel"},        {20, "TParamText"},     {42, "TStatusLine"},
      {65063, "TMenuItem"},  {65043, "TStringList"}, {65064, "TStatusDef"},
  };
  // The null test above has to come first, since typeid of a dereferenced null pointer throws. The
  // comparison is exact: an object of a class derived from TDialog is not named "TDialog".
  const std::type_info& cls = typeid(*object);
  for (const TName& n : names) {
    const std::type_info* t = ClassOfType(n.ObjType);
    if (t != nullptr && *t == cls) return n.Name;
  }
  return "UNKNOWN!!!";
}

bool TClipboardFilter::Accepts(const tv::TObject* object) const {
  // Without a list even an entry that has no object passes; a list that is present but empty
  // accepts nothing.
  if (!Types) return true;
  if (object == nullptr) return false;
  const std::type_info& cls = typeid(*object);
  for (uint16_t t : *Types) {
    const std::type_info* c = ClassOfType(t);
    if (c != nullptr && *c == cls) return true;
  }
  return false;
}

}  // namespace korm::app
