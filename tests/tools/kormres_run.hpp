// Runs the built kormres as a process and collects its exit status and output.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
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

// Runs the built kormres with args; fileLimit > 0 limits the size of files it
// may write.
inline TKormresRun RunKormres(const std::vector<std::string>& args, rlim_t fileLimit = 0) {
  TTempDir io;
  const std::string out = io.Path("out"), err = io.Path("err");
  pid_t pid = ::fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(o, 1);
    ::dup2(e, 2);
    if (fileLimit > 0) {
      struct rlimit lim = {fileLimit, fileLimit};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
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

}  // namespace korm::test
