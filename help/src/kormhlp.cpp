// kormhlp: compiles help topic sources into a help file.
//   kormhlp -o KORM.HLP topics1.txt topics2.txt ...
// Errors go to standard error as file:line: message; then nothing is written
// and the exit code is 1.
#include <cstdio>
#include <string>
#include <vector>

#include "help/help_compiler.hpp"
#include "tv/help_file.hpp"
#include "tv/stream.hpp"

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "kormhlp: unknown option %s\n", arg.c_str());
      return 2;
    } else {
      inputs.push_back(arg);
    }
  }
  if (output.empty() || inputs.empty()) {
    std::fprintf(stderr, "usage: kormhlp -o OUTPUT SOURCE...\n");
    return 2;
  }

  korm::help::THelpCompiler compiler;
  for (const std::string& in : inputs) compiler.AddFile(in);
  std::vector<tv::THelpFileEntry> entries = compiler.Finish();
  if (!compiler.Errors().empty()) {
    for (const std::string& e : compiler.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }

  // The file appears under its name only once it is complete, so a failed run
  // never leaves a help file behind that the build takes as up to date.
  const std::string temp = output + ".tmp";
  std::string why;
  bool ok;
  {
    tv::TBufStream out(temp, tv::stCreate, 8192);
    ok = out.Status == tv::stOk && tv::StoreHelpFile(out, entries, &why);
    out.Flush();
    ok = ok && out.Status == tv::stOk;
  }
  if (!ok || std::rename(temp.c_str(), output.c_str()) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "kormhlp: cannot write %s%s%s\n", output.c_str(), why.empty() ? "" : ": ",
                 why.c_str());
    return 1;
  }
  return 0;
}
