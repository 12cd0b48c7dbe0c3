// Plugs the dialog designer into the resource manager.
#pragma once

namespace korm::designers::dialog {

// Makes the resource manager edit and create dialog resources with
// TDesignDialog, reading them with the design-time classes in force.
void RegisterDialogDesigner();

}  // namespace korm::designers::dialog
