// kormres: lists and maintains resource files and the resource blocks of
// executables from the command line.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kormres/command.hpp"

using namespace korm::kormres;

namespace {

void Overview(std::FILE* out) {
  std::fprintf(out, "usage: kormres COMMAND [ARGUMENTS]\n\ncommands:\n");
  for (const TCommand& c : Commands())
    std::fprintf(out, "  %-9.*s %.*s\n", int(c.Name.size()), c.Name.data(), int(c.Summary.size()),
                 c.Summary.data());
  std::fprintf(out, "\n\"kormres COMMAND --help\" describes a command.\n");
}

void CommandHelp(const TCommand& c) {
  std::printf("usage: kormres %.*s %.*s\n\n%.*s\n", int(c.Name.size()), c.Name.data(),
              int(c.Usage.size()), c.Usage.data(), int(c.Summary.size()), c.Summary.data());
  if (!c.Help.empty()) std::printf("\n%.*s\n", int(c.Help.size()), c.Help.data());
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit a write should fail with an error, not end the
  // program halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  // The Sourcer's unit header writes date and time as the country does.
  std::setlocale(LC_TIME, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    Overview(stderr);
    return exitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    Overview(stdout);
    return exitOk;
  }
  const TCommand* command = FindCommand(args[0]);
  if (command == nullptr) {
    std::fprintf(stderr, "kormres: unknown command \"%s\"\n", args[0].c_str());
    Overview(stderr);
    return exitUsage;
  }
  args.erase(args.begin());
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      CommandHelp(*command);
      return exitOk;
    }
  return command->Run(*command, args);
}
