// The commands by which the designed dialog or one of its controls leaves the
// edit surface or enters it: Try dialog, the clipboard commands and writing
// out.
#pragma once

namespace korm::designers::dialog {

// Puts their handlers in force in the designer (design_commands.hpp).
void RegisterExchangeCommands();

}  // namespace korm::designers::dialog
