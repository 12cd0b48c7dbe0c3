// The standard controls and validators, and their stream registration.
#pragma once

#include "tv/button.hpp"
#include "tv/check_boxes.hpp"
#include "tv/cluster.hpp"
#include "tv/history.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/list_box.hpp"
#include "tv/list_viewer.hpp"
#include "tv/memo.hpp"
#include "tv/param_text.hpp"
#include "tv/radio_buttons.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/static_text.hpp"
#include "tv/validator.hpp"

namespace tv {

// Registers 3, 5, 11-20, 27, 68, 71 and the validators 80-83. An ObjType that
// is already registered (by this call before, or by a substitution in force)
// is left as it is, so calling it again does nothing.
void RegisterControls();

}  // namespace tv
