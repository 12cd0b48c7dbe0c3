// Pascal source that builds a menu bar or popup menu in code.
//
// With gpDeclarations the forward declaration "function MakeN: PC;" is
// written; with gpCode the function, which assigns R (0, 0, 80, 1) and
// creates the menu view with NewMenu over the item list: NewItem(name,
// parameter, key code, command, help context, ...) for command items,
// NewSubMenu(name, help context, NewMenu(...)) for submenus, NewLine(...) for
// separators, each list closed by "nil" and one ")" per item plus one for its
// NewMenu. C is MenuPopup for a popup menu and MenuBar for every other menu
// view; N is the name as a Pascal identifier.
#pragma once

#include <cstdint>
#include <string_view>

#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/menu_view.hpp"

namespace korm::sourcegen {

void WriteMenu(TSourceWriter& out, const tv::TMenuView& menu, std::string_view name,
               uint16_t passes, const TSourceTables& tables);

}  // namespace korm::sourcegen
