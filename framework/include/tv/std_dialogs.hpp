// Stream registration of the standard dialogs: the colour dialog's classes
// (21-26) and the file and directory dialogs' classes (60-67).
#pragma once

#include "tv/chdir_dialog.hpp"
#include "tv/color_dialog.hpp"
#include "tv/dir_list.hpp"
#include "tv/file_dialog.hpp"
#include "tv/file_list.hpp"

namespace tv {

// Registers 21-26 and 60-67. An ObjType that is already registered (by this
// call before, or by a substitution in force) is left as it is, so calling it
// again does nothing.
void RegisterStdDialogs();

}  // namespace tv
