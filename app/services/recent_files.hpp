// The recent-files list: the last five resource files closed, newest first,
// and the numbered entries it adds to the File menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "streams/program_collections.hpp"

namespace tv {
struct TMenu;
}

namespace korm::app {

// Commands of the File menu entries: cmRecentFile + the entry's index.
inline constexpr uint16_t cmRecentFile = 200;
// The help context (and hint) of those entries.
inline constexpr uint16_t hcRecentFile = 10317;
// A resource manager on this name never enters the list.
inline constexpr std::string_view UntitledName = "UNTITLED.RES";

// Stored and kept as the program's recent-files collection (ObjType 65053).
using TRecentFiles = streams::TRecentFilesCollection;

// A resource manager on name was closed: unless it is "UNTITLED.RES" or
// already listed, name goes in front and the menu entries are rebuilt.
void AddRecentFile(std::string_view name);
// A listed file was reopened: it leaves the list until it is closed again.
void RemoveRecentFile(std::string_view name);
// Makes the File menu's entries after "E~x~it" follow the list: a separator
// and "~1~. name" .. "~5~. name" when the list is not empty, nothing else.
void RebuildRecentFilesMenu();
// The same on a given menu tree (the submenu holding cmQuit is changed).
void RebuildRecentFilesMenu(tv::TMenu& menu, const TRecentFiles* files);

}  // namespace korm::app
