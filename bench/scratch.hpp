// The scratch directory of a benchmark run: the generated files live there
// and it is removed when the program ends.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korm::bench {

struct TScratch {
  std::string Dir;
  TScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    Dir = pattern;
  }
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
};

// The path of name in the scratch directory, made on first use.
inline std::string ScratchPath(const std::string& name) {
  static const TScratch scratch;
  return scratch.Dir + "/" + name;
}

}  // namespace korm::bench
