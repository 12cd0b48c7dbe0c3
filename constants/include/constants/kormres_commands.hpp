// The constant-table subcommands of the kormres tool.
//
//   kormres consts FILE.RES           the three tables in force for the file:
//                                     its constant file, else the built-in ones
//   kormres scan FILE.PAS cm|hc|kb    the constants a scan of the source finds
//
// args are the words after the subcommand's name. The result is the exit
// status: 0 done, 1 a file could not be read, 2 wrong usage.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace korm::constants {

int RunConstsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace korm::constants
