// Runs the built kormres for the check and dump tests, and builds the records
// they feed it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../resfile/test_support.hpp"

namespace korm::test {

struct TKormresRun {
  int Status = -1;  // the exit status, or -1 when the process did not exit
  std::string Out;
  std::string Err;
};

inline TKormresRun RunKormres(const std::vector<std::string>& args) {
  TTempDir io;
  const std::string out = io.Path("out"), err = io.Path("err");
  pid_t pid = ::fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(o, 1);
    ::dup2(e, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(KORMRES_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(KORMRES_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  TKormresRun r;
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  Bytes o = ReadFile(out), e = ReadFile(err);
  r.Out.assign(o.begin(), o.end());
  r.Err.assign(e.begin(), e.end());
  return r;
}

// The 22-byte view record.
inline TBytes& ViewRecord(TBytes& b, int16_t x, int16_t y, int16_t w, int16_t h, uint16_t state,
                          uint16_t options, uint16_t eventMask, uint16_t helpCtx = 0,
                          uint8_t growMode = 0, uint8_t dragMode = 0x20) {
  return b.Word(uint16_t(x))
      .Word(uint16_t(y))
      .Word(uint16_t(w))
      .Word(uint16_t(h))
      .Word(0)
      .Word(0)
      .Byte(growMode)
      .Byte(dragMode)
      .Word(helpCtx)
      .Word(state)
      .Word(options)
      .Word(eventMask);
}

// The default button "O~K~" at (3, 11), 10 x 2, help context 10006, cmOk,
// bfDefault: 33 bytes.
inline Bytes OkButton() {
  TBytes b;
  b.Word(12);
  ViewRecord(b, 3, 11, 10, 2, 0x0001, 0x0035, 0x0311, 10006);
  return b.Str("O~K~").Word(10).Byte(1).Byte(1).B;
}

}  // namespace korm::test
