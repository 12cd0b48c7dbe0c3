// The places where the designer's further commands plug in: new controls,
// option dialogs, dialog options, tab order, Try dialog, the clipboard and
// writing out live in files of their own and register their handlers here,
// so that TDesignDialog's event handling stays the same.
#pragma once

#include <cstdint>
#include <functional>

#include "tv/event.hpp"

namespace korm::designers::dialog {

class TDesignDialog;
class TDesignControl;
class TDesignSurface;

// Runs a command that reached the designer; event is the command event
// (cleared by the designer afterwards).
using TDesignCommand = std::function<void(TDesignDialog& dialog, tv::TEvent& event)>;
// Opens the option dialog of a control (Enter or a double click on it) in
// the window it stands in.
using TOptionsCommand = std::function<void(TDesignSurface& surface, TDesignControl& control)>;

// Puts handler in force for command, replacing an earlier one; a null
// handler removes it. A command without a handler goes to TDialog.
void SetDesignCommand(uint16_t command, TDesignCommand handler);
const TDesignCommand* FindDesignCommand(uint16_t command);

void SetOptionsCommand(TOptionsCommand handler);
const TOptionsCommand* FindOptionsCommand();

}  // namespace korm::designers::dialog
