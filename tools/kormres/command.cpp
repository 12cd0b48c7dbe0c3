// The command table and the helpers that every command uses.
#include "tools/kormres/command.hpp"

#include <algorithm>
#include <cstdio>

#include "streams/registration.hpp"
#include "tv/view.hpp"

namespace korm::kormres {

namespace {

// Keeps the commands in one sorted vector and gives them their shared tools for reporting errors,
// checking arguments, opening files and parsing numbers. Static TRegisterCommand objects fill the
// vector before main runs, and lookups read it afterwards. It is a local static so that the first
// registration finds it constructed, whichever source file is initialised first.
std::vector<TCommand>& Table() {
  static std::vector<TCommand> table;
  return table;
}

}  // namespace

const std::vector<TCommand>& Commands() {
  return Table();
}

// The pointer leads into the vector, so a later registration would invalidate it.
const TCommand* FindCommand(std::string_view name) {
  for (const TCommand& c : Table())
    if (c.Name == name) return &c;
  return nullptr;
}

TRegisterCommand::TRegisterCommand(const TCommand& command) {
  auto& table = Table();
  // Inserting at the lower bound keeps the table in name order without a sort: "dump" goes between
  // "consts" and "scan".
  auto at = std::lower_bound(table.begin(), table.end(), command,
                             [](const TCommand& a, const TCommand& b) { return a.Name < b.Name; });
  table.insert(at, command);
}

int Fail(const std::string& what, const std::string& message) {
  std::fprintf(stderr, "kormres: %s: %s\n", what.c_str(), message.c_str());
  return exitFailed;
}

int Fail(const std::string& path, const resfile::TFileResult& result) {
  return Fail(path, result.Detail);
}

int UsageError(const TCommand& command, const std::string& message) {
  // The precision form of %s is needed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "kormres %.*s: %s\nusage: kormres %.*s %.*s\n", int(command.Name.size()),
               command.Name.data(), message.c_str(), int(command.Name.size()), command.Name.data(),
               int(command.Usage.size()), command.Usage.data());
  return exitUsage;
}

bool ExpectArgs(const TCommand& command, const std::vector<std::string>& args, size_t min,
                size_t max) {
  // Options are looked for before the count, so a mistyped option is named instead of being
  // reported as one argument too many. A single dash, as in "-x", passes as an ordinary argument.
  for (const std::string& a : args)
    if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      UsageError(command, "unknown option " + a);
      return false;
    }
  if (args.size() < min) {
    UsageError(command, "missing arguments");
    return false;
  }
  if (args.size() > max) {
    UsageError(command, "too many arguments");
    return false;
  }
  return true;
}

int OpenResources(const std::string& path, std::unique_ptr<resfile::TResourceFile>& rf, TOpen how,
                  bool checkEntries) {
  // Only ToChange loads the file into memory; both ways fill rf, which the caller then owns.
  resfile::TFileResult r =
      how == TOpen::ReadOnly ? resfile::OpenForReading(path, rf) : resfile::LoadFile(path, rf);
  if (!r) return Fail(path, r);
  if (!rf->HasBlock()) return Fail(path, "This file doesn't contain Turbo Vision Resources.");
  return checkEntries ? CheckEntries(path, *rf) : exitOk;
}

int CheckEntries(const std::string& path, resfile::TResourceFile& rf) {
  for (int i = 0; i < rf.Count(); ++i)
    if (!rf.EntryInStream(*rf.At(i)))
      return Fail(path, "damaged resource block: the entry \"" + rf.KeyAt(i) +
                            "\" points outside the file");
  return exitOk;
}

// Strips the prefix, then gathers the digits by hand: "0x1F" becomes 1 * 16 + 15 = 31. On failure
// out keeps its old value.
bool ParseWord(const std::string& text, uint16_t& out) {
  std::string digits = text;
  int radix = 10;
  if (digits.rfind("$", 0) == 0) {
    digits.erase(0, 1);
    radix = 16;
  } else if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) {
    digits.erase(0, 2);
    radix = 16;
  }
  // Eight digits are at most FFFFFFFF, which fits an unsigned long of 32 bits, so the value cannot
  // wrap before the range check below.
  if (digits.empty() || digits.size() > 8) return false;
  unsigned long value = 0;
  for (char c : digits) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : 99;
    // The 99 given to other characters exceeds both radixes, so signs and spaces fail here, as
    // does "A" in a decimal number.
    if (d >= radix) return false;
    value = value * unsigned(radix) + unsigned(d);
  }
  if (value > 0xFFFF) return false;
  out = uint16_t(value);
  return true;
}

void RegisterReadingTypes() {
  streams::RegisterKormTypes();
  tv::TView::SetCommands(tv::TCommandSet::All());
}

}  // namespace korm::kormres
