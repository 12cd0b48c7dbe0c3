// The registration records of the constant tables' user interface.
#include "constants/ui/registration.hpp"

#include "constants/constant_table.hpp"
#include "constants/ui/const_editor.hpp"
#include "constants/ui/number_field.hpp"
#include "tv/view.hpp"

namespace korm::constants {

tv::TStreamRec RNumberInputLine = tv::MakeViewStreamRec<TNumberInputLine>(65010);
tv::TStreamRec RConstListButton = tv::MakeViewStreamRec<TConstListButton>(65012);
tv::TStreamRec RConstNameView = tv::MakeViewStreamRec<TConstNameView>(65013);
tv::TStreamRec RConstListBox = tv::MakeViewStreamRec<TConstListBox>(65014);
tv::TStreamRec RConstEditDialog = tv::MakeViewStreamRec<TConstEditDialog>(65015);
tv::TStreamRec RMenuItemField = tv::MakeViewStreamRec<TMenuItemField>(65021);
tv::TStreamRec RMenuConstNameView = tv::MakeViewStreamRec<TMenuConstNameView>(65022);
tv::TStreamRec RMenuConstListButton = tv::MakeViewStreamRec<TMenuConstListButton>(65023);

void RegisterConstantsUI() {
  RegisterConstantTable();
  for (tv::TStreamRec* rec :
       {&RNumberInputLine, &RConstListButton, &RConstNameView, &RConstListBox, &RConstEditDialog,
        &RMenuItemField, &RMenuConstNameView, &RMenuConstListButton})
    tv::ReplaceRegistration(*rec);
}

}  // namespace korm::constants
