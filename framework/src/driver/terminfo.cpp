// The terminfo look-ups of the terminal driver: the only place that includes
// the curses headers, whose macros would clash with the framework's names.
#include "terminfo.hpp"

#include <curses.h>
#include <term.h>

namespace tv::terminfo {

bool Load(const char* term, int fd) {
  Unload();
  int err = 0;
  return setupterm(const_cast<char*>(term), fd, &err) == OK && err == 1;
}

void Unload() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

std::string String(const char* name) {
  if (cur_term == nullptr) return {};
  const char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

int Number(const char* name) {
  if (cur_term == nullptr) return -1;
  int n = tigetnum(const_cast<char*>(name));
  return n < 0 ? -1 : n;
}

bool Flag(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

}  // namespace tv::terminfo
