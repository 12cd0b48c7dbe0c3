// Commands on the symbolic constant tables: consts and scan.
#include <iostream>

#include "constants/kormres_commands.hpp"
#include "tools/kormres/command.hpp"

namespace korm::kormres {

namespace {

// Connects the two constant table commands to the command line: each checks its argument count,
// then hands the arguments and the standard streams to the constants module, whose result becomes
// the exit status. Static registrations at the end add both to the command table.
int Consts(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 1, 1)) return exitUsage;
  return constants::RunConstsCommand(args, std::cout, std::cerr);
}

// Exactly two arguments are let through; whether the second is a usable prefix is left to
// RunScanCommand.
int Scan(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 2, 2)) return exitUsage;
  return constants::RunScanCommand(args, std::cout, std::cerr);
}

const TRegisterCommand registerConsts(
    {"consts", "FILE.RES", "print the constant tables in force for a resource file",
     "The commands, help contexts and key codes of the file's .CTF file beside it,\n"
     "or the built-in tables when it has none.",
     Consts});
const TRegisterCommand registerScan(
    {"scan", "FILE.PAS cm|hc|kb", "print the constants a Pascal source declares",
     "Reads the const sections of FILE.PAS and prints the constants whose names\n"
     "start with the prefix, as loading them into a table would add them.",
     Scan});

}  // namespace

}  // namespace korm::kormres
