// The local menus of the designers: the popup menus of the program's
// resources ("DlgEditLocMenu", ...) that a designer opens on a right click
// and on cmLocalMenu (Alt+F10), run the same way for every designer.
#pragma once

#include "app/services/shell.hpp"
#include "tv/event.hpp"
#include "tv/view.hpp"

namespace korm::designers {

// Runs the local menu which with its top-left corner at where (screen
// coordinates), moved left or up by its own size when it would cross the
// right or bottom edge of the screen and always kept on it; the chosen
// command, if any, is posted as a command event. Nothing happens while the
// menu is not loaded or no program runs.
void ExecLocalMenu(app::TLocalMenu which, tv::TPoint where);

// A right press inside view opens the local menu which at the press plus one
// column, once the button is up again (so that the release cannot close the
// menu that opened under it); the event is cleared. False, with the event
// untouched, for any other event.
bool LocalMenuOnRightClick(tv::TView& view, tv::TEvent& event, app::TLocalMenu which);

}  // namespace korm::designers
