// Free Pascal as the client of generated source: a program is compiled in
// Turbo Pascal mode against the Free Vision units in a scratch directory and
// run there. Tests skip (KORM_REQUIRE_FPC) only where fpc is not installed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../resfile/test_support.hpp"

extern char** environ;

namespace korm::test {

// The compiler on the PATH, or empty.
inline std::string FreePascal() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = (dir.empty() ? "." : dir) + "/fpc";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

#define KORM_REQUIRE_FPC()                \
  if (::korm::test::FreePascal().empty()) \
  GTEST_SKIP() << "Free Pascal is not installed (make deps, or apt-get install fpc fp-units-fv)"

struct TProcessResult {
  int ExitCode = -1;   // -1 when the program could not be started or was stopped
  std::string Output;  // standard output and standard error together
};

// Runs argv[0] with the arguments (no shell) in dir; output goes to a file
// there. A run that takes longer than timeout is killed.
inline TProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                                 std::chrono::seconds timeout = std::chrono::seconds(60)) {
  TProcessResult result;
  const std::string outFile = dir + "/.output";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return result;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.Output = "(stopped after the time-out)";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(outFile, std::ios::binary);
  result.Output.assign(std::istreambuf_iterator<char>(in), {});
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  return result;
}

struct TPascalRun {
  bool Compiled = false;
  std::string CompilerOutput;  // the compiler's messages, for a failure's report
  int ExitCode = -1;
  std::string Output;  // what the program wrote
};

// Writes program (as PROG.PAS) and the include files (name -> text) into a
// scratch directory, compiles it with "fpc -Mtp" and runs it when it compiled.
inline TPascalRun CompileAndRunPascal(std::string_view program,
                                      const std::map<std::string, std::string>& includes = {}) {
  TTempDir dir;
  TPascalRun run;
  auto write = [&](const std::string& name, std::string_view text) {
    std::ofstream out(dir.Path(name), std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
  };
  write("PROG.PAS", program);
  for (const auto& [name, text] : includes) write(name, text);
  TProcessResult compiled = RunProcess({FreePascal(), "-Mtp", "-vew", "PROG.PAS"}, dir.Root());
  run.CompilerOutput = compiled.Output;
  run.Compiled = compiled.ExitCode == 0;
  if (!run.Compiled) return run;
  TProcessResult ran = RunProcess({dir.Path("PROG")}, dir.Root());
  run.ExitCode = ran.ExitCode;
  run.Output = ran.Output;
  return run;
}

}  // namespace korm::test
