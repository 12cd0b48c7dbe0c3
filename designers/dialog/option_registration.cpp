// The registration records and command handlers of the option dialogs.
#include "designers/dialog/option_registration.hpp"

#include "designers/dialog/design_commands.hpp"
#include "designers/dialog/label_links.hpp"
#include "designers/dialog/new_controls.hpp"
#include "designers/dialog/option_dialogs.hpp"
#include "designers/dialog/string_item_list.hpp"
#include "designers/dialog/tab_order.hpp"

namespace korm::designers::dialog {

// Connects the option dialogs to the stream system and to the designer. Each listed record
// replaces the registration under its ObjType, so a dialog read from a stream is built as the
// class that has the behaviour. Each command then gets a small handler that forwards the designed
// dialog it is called with.
void RegisterOptionClasses() {
  for (tv::TStreamRec* rec :
       {&RLabelLinkDialog, &RLabelListBox, &RButtonOptDialog, &RInputOptDialog, &RDialogOptDialog,
        &RStaticOptDialog, &RLabelOptDialog, &RParamOptDialog, &RListOptDialog, &RMemoOptDialog,
        &RClusterOptDialog, &RMultiCheckOptDialog, &RStringItemList, &RStringItemDialog})
    tv::ReplaceRegistration(*rec);
  // One handler serves all these commands, because InsertNewControl receives the command number
  // from the event.
  for (uint16_t command : NewControlCommands)
    SetDesignCommand(
        command, [](TDesignDialog& d, tv::TEvent& e) { InsertNewControl(d, e.Message.Command); });
  SetDesignCommand(cmEditTabOrder, [](TDesignDialog& d, tv::TEvent&) { EditTabOrder(d); });
  SetDesignCommand(cmDialogOptions, [](TDesignDialog& d, tv::TEvent&) { RunDialogOptions(d); });
  SetOptionsCommand(RunControlOptions);
}

}  // namespace korm::designers::dialog
