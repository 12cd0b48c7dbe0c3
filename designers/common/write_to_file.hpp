// "Write to ~r~esource file" of the designers: one object stored under a key
// in another resource file, which the designer never opens as a window.
#pragma once

#include <string>

#include "tv/objects.hpp"

namespace korm::designers {

// Stores obj (through the type registry in force) under key in the resource
// file fileName: an existing file keeps its other resources, a missing one is
// created. The file is written beside the old one and put in its place only
// when complete. False after a message saying what failed.
bool StoreIntoFile(const tv::TObject& obj, const std::string& key, const std::string& fileName);

// Write to resource file and Write to source file belong to the designer
// that is selected: the program starts with them off, and a designer turns
// them on while it is selected and off again when it is not.
void SetWriteCommands(bool enable);

}  // namespace korm::designers
