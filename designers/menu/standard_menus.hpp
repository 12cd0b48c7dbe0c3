// The standard submenus the menu designer inserts: File, Edit, Window, Help.
#pragma once

#include <memory>

#include "tv/menu.hpp"

namespace korm::designers::menu {

enum TStandardMenu : int { smFile, smEdit, smWindow, smHelp };

// A submenu item ("~F~ile", "~E~dit", "~W~indow" or "~H~elp", help context
// 0) over the standard items of that menu.
std::unique_ptr<tv::TMenuItem> StandardMenu(TStandardMenu which);

}  // namespace korm::designers::menu
