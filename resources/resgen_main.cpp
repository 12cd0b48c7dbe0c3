// korm_resgen: writes the program's resource file and, when asked, appends it
// to the program's executable (replacing the block a previous build appended).
//
//   korm_resgen RESFILE [EXECUTABLE]
#include <cstdio>
#include <string>

#include "program_resources.hpp"
#include "resfile/file_operations.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s RESFILE [EXECUTABLE]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!korm::resources::WriteProgramResourceFile(argv[1], error)) {
    std::fprintf(stderr, "korm_resgen: %s\n", error.c_str());
    return 1;
  }
  if (argc == 3) {
    korm::resfile::TFileResult result = korm::resfile::Append(argv[1], argv[2]);
    if (!result) {
      std::fprintf(stderr, "korm_resgen: appending to %s: %s\n", argv[2], result.Detail.c_str());
      return 1;
    }
  }
  return 0;
}
