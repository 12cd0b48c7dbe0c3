// Every designer the build holds (the designer folders with a CMakeLists.txt),
// plugged into the resource manager in one call.
#pragma once

namespace korm::designers {

// Runs each designer's install function, in the order of the folders' names;
// after the program's stream types are registered.
void InstallDesigners();

}  // namespace korm::designers
