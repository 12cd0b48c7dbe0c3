// The designers' local menus: which there are and their keys in the program's
// resources, in the order they are loaded.
#pragma once

#include <array>

namespace korm::app {

enum TLocalMenu : int { lmDialog, lmMenu, lmStatus, lmString, lmSubview, LocalMenuCount };
inline constexpr std::array<const char*, LocalMenuCount> LocalMenuKeys = {
    "DlgEditLocMenu", "MenuEditLocMenu", "StatEditLocMenu", "StrEditLocMenu", "SubEditLocMenu"};

}  // namespace korm::app
