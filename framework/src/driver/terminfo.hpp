// The terminal's description from the terminfo database, behind a small
// interface so that the curses headers stay in one file.
#pragma once

#include <string>

namespace tv::terminfo {

// Loads the description of term for the terminal on fd; false when the
// database has none.
bool Load(const char* term, int fd);
// Frees the loaded description.
void Unload();
// A string capability, empty when the terminal has none.
std::string String(const char* name);
// A numeric capability, -1 when absent.
int Number(const char* name);
bool Flag(const char* name);

}  // namespace tv::terminfo
