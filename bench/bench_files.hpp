// What the resource-file benchmarks share: generated resource files in the
// scratch directory and timed runs of programs such as kormres and cp.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "resfile/file_operations.hpp"
#include "scratch.hpp"

extern char** environ;

namespace korm::bench {

// A resource file of `count` resources of `size` bytes each under the keys
// "Resource000000" and on, stored in key order or in the reverse one; with
// replaceEvery > 0 every replaceEvery-th one is stored twice, so packing has
// something to drop. Made once per run.
inline std::string MakeResourceFile(const std::string& name, int count, size_t size,
                                    int replaceEvery, bool reversed = false) {
  const std::string path = ScratchPath(name);
  if (std::filesystem::exists(path)) return path;
  auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  std::vector<uint8_t> object(size, 0x5A);
  object[0] = 10;
  object[1] = 0;
  char key[32];
  for (int n = 0; n < count; ++n) {
    const int i = reversed ? count - 1 - n : n;
    std::snprintf(key, sizeof key, "Resource%06d", i);
    rf->PutBuffer(object.data(), key, object.size());
    if (replaceEvery > 0 && i % replaceEvery == 0) rf->PutBuffer(object.data(), key, object.size());
  }
  if (!resfile::Save(*rf, path)) std::abort();
  return path;
}

// Runs a program to its end with standard output thrown away; its duration
// in seconds. A program that fails ends the benchmark.
inline double RunProcess(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  ::waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace korm::bench
