// The command table of kormres. Each command lives in a file of its own group
// and adds itself to the table with a static TRegisterCommand, so a new command
// is a new file and nothing else changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resfile/file_operations.hpp"

namespace korm::kormres {

// Exit statuses.
inline constexpr int exitOk = 0;
inline constexpr int exitFailed = 1;  // the operation failed; one line on standard error
inline constexpr int exitUsage = 2;   // the command line is wrong

struct TCommand;
// Runs a command with the arguments after its name ("--help" is handled before).
using TCommandFn = int (*)(const TCommand& self, const std::vector<std::string>& args);

struct TCommand {
  std::string_view Name;
  std::string_view Usage;    // the arguments, e.g. "FILE KEY"
  std::string_view Summary;  // one line for the command overview
  std::string_view Help;     // further lines for "kormres NAME --help"
  TCommandFn Run = nullptr;
};

// The commands in name order.
const std::vector<TCommand>& Commands();
const TCommand* FindCommand(std::string_view name);

struct TRegisterCommand {
  explicit TRegisterCommand(const TCommand& command);
};

// "kormres: what: message" on standard error; returns exitFailed.
int Fail(const std::string& what, const std::string& message);
// The failure of a file operation on path; returns exitFailed.
int Fail(const std::string& path, const resfile::TFileResult& result);
// The message and the command's usage line on standard error; returns exitUsage.
int UsageError(const TCommand& command, const std::string& message);
// Checks the number of arguments; false after reporting a usage error.
bool ExpectArgs(const TCommand& command, const std::vector<std::string>& args, size_t min,
                size_t max);

// How a command opens its resource file.
enum class TOpen {
  ReadOnly,  // on the file itself; the container stays unchanged
  ToChange,  // a copy in memory, to be saved back
};

// Opens a resource file for a command: the file must hold a block, and with
// checkEntries no entry may point outside it. Returns exitOk or the exit
// status after reporting.
int OpenResources(const std::string& path, std::unique_ptr<resfile::TResourceFile>& rf, TOpen how,
                  bool checkEntries);
// Reports the first entry of rf that points outside its file; exitOk when
// there is none.
int CheckEntries(const std::string& path, resfile::TResourceFile& rf);

// A 16-bit number: decimal, or hexadecimal after "$" or "0x"; false for
// anything else.
bool ParseWord(const std::string& text, uint16_t& out);

// Puts in force the classes the program has while it reads a user's file: the
// standard classes, the program's own, and 52 reading string lists. Every
// command is enabled, so a button is read enabled whatever its stored State
// says.
void RegisterReadingTypes();

}  // namespace korm::kormres
