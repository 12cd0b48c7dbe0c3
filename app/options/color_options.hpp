// Options/Colors: the colour dialog over the application's palette, with the
// groups and items of the program's views.
#pragma once

#include <cstdint>
#include <vector>

#include "app/options/options.hpp"
#include "app/state/state_host.hpp"
#include "tv/color_dialog.hpp"

namespace korm::app {

// Desktop; Menus; Windows (the blue window); Blue, Cyan and Gray Dialogs; Help.
// Each item names the entry of the application palette it edits.
std::vector<tv::TColorGroup> KormColorGroups();

// Runs the colour dialog stored as "ColorSelDlg" on the palette in force. On
// OK the palette takes the new colours, the buffered views are drawn anew and
// the whole screen is redrawn. Returns the command that ended the dialog.
uint16_t ExecuteColorOptions(TStateHost& host, TOptions& options = AppOptions());

}  // namespace korm::app
