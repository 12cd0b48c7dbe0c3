// The registration records of the constant tables' user interface.
#include "constants/ui/registration.hpp"

#include "constants/constant_table.hpp"
#include "constants/ui/const_editor.hpp"
#include "constants/ui/number_field.hpp"
#include "streams/object_types.hpp"
#include "tv/view.hpp"

namespace korm::constants {

// Ties each view class of the constants interface to the object type number it has in streams, so
// that stored dialogs can bring these views back. RegisterConstantsUI registers the constant table
// first and then passes the eight records to ReplaceRegistration.
tv::TStreamRec RNumberInputLine =
    tv::MakeViewStreamRec<TNumberInputLine>(streams::otNumberInputLine);
tv::TStreamRec RConstListButton =
    tv::MakeViewStreamRec<TConstListButton>(streams::otConstListButton);
tv::TStreamRec RConstNameView = tv::MakeViewStreamRec<TConstNameView>(streams::otConstNameView);
tv::TStreamRec RConstListBox = tv::MakeViewStreamRec<TConstListBox>(streams::otConstListBox);
tv::TStreamRec RConstEditDialog =
    tv::MakeViewStreamRec<TConstEditDialog>(streams::otConstEditDialog);
tv::TStreamRec RMenuItemField = tv::MakeViewStreamRec<TMenuItemField>(streams::otMenuItemField);
tv::TStreamRec RMenuConstNameView =
    tv::MakeViewStreamRec<TMenuConstNameView>(streams::otMenuConstNameView);
tv::TStreamRec RMenuConstListButton =
    tv::MakeViewStreamRec<TMenuConstListButton>(streams::otMenuConstListButton);

void RegisterConstantsUI() {
  RegisterConstantTable();
  // The loop runs over addresses, so what gets registered are the namespace-level records and not
  // temporary copies. A record added above takes effect only when it is listed here as well.
  for (tv::TStreamRec* rec :
       {&RNumberInputLine, &RConstListButton, &RConstNameView, &RConstListBox, &RConstEditDialog,
        &RMenuItemField, &RMenuConstNameView, &RMenuConstListButton})
    tv::ReplaceRegistration(*rec);
}

}  // namespace korm::constants
