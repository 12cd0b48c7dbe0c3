// kormres sourcer: the Sourcer's outputs for batch use.
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "constants/constant_file.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/output_file.hpp"
#include "sourcegen/sourcer.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "streams/registration.hpp"
#include "tools/kormres/command.hpp"

namespace korm::kormres {

namespace {

using sourcegen::TConstantChoice;
using sourcegen::TSourcerChoice;

// A whole resource file is turned into one Pascal source file of a chosen kind. Sourcer reads the
// arguments first, translating words into values with Lookup and the tables of TWord entries, so a
// usage error is reported before any file is opened. It then opens the resources, registers the
// object types, loads the constant tables and only after that creates the output. Resources that
// cannot be read do not stop the writing, but they are named at the end and make the run fail.
template <typename T>
struct TWord {
  std::string_view Word;
  T Value;
};

// The array size has to match the number of entries: a spare element would have an empty Word,
// which an empty argument would match. A new kind also belongs in the usage error of Sourcer and
// in the help text.
constexpr std::array<TWord<TSourcerChoice>, 8> kinds{{
    {"skeleton", TSourcerChoice::Skeleton},
    {"builder", TSourcerChoice::Builder},
    {"dialogs", TSourcerChoice::Dialogs},
    {"menus", TSourcerChoice::Menus},
    {"status", TSourcerChoice::StatusLines},
    {"subviews", TSourcerChoice::Subviews},
    {"strings", TSourcerChoice::StringTables},
    {"constants", TSourcerChoice::Constants},
}};
// These values become the request's Options when the kind is strings.
constexpr std::array<TWord<uint16_t>, 3> keyChoices{{
    {"try", sourcegen::skHelpCtxNames},
    {"decimal", sourcegen::skDecimal},
    {"hex", sourcegen::skHexadecimal},
}};
constexpr std::array<TWord<TConstantChoice>, 4> tableChoices{{
    {"commands", TConstantChoice::Commands},
    {"help", TConstantChoice::HelpContexts},
    {"keys", TConstantChoice::KeyCodes},
    {"all", TConstantChoice::All},
}};

// The search is exact and case-sensitive. The result points into the table itself, which is why
// the loop variable is a reference; with a copy the pointer would dangle. Null means an unknown
// word.
template <typename T, size_t N>
const T* Lookup(const std::array<TWord<T>, N>& words, std::string_view word) {
  for (const TWord<T>& w : words)
    if (w.Word == word) return &w.Value;
  return nullptr;
}

// The options of the dialog unit's option dialog, all checked.
constexpr uint16_t DefaultDialogOptions =
    sourcegen::goInheritedMethods | sourcegen::goRegistrationRecord |
    sourcegen::goRegistrationProcedure | sourcegen::goTransferRecord;

int Sourcer(const TCommand& self, const std::vector<std::string>& args) {
  std::vector<std::string> files;
  sourcegen::TSourcerRequest request;
  // "--options" replaces this set as a whole, so a bit that is not in the given number is switched
  // off.
  uint16_t dialogOptions = DefaultDialogOptions;
  uint16_t keys = sourcegen::skHelpCtxNames;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything else counts as a file name or KIND, so a mistyped option is caught only by the
    // count of three below.
    if (a != "--options" && a != "--objtype" && a != "--keys" && a != "--tables") {
      files.push_back(a);
      continue;
    }
    if (i + 1 == args.size()) return UsageError(self, a + " needs a value");
    // The next word is taken as the value whatever it looks like: in "--keys --tables", "--tables"
    // is looked up as a key choice and refused.
    const std::string& value = args[++i];
    uint16_t number = 0;
    if (a == "--options" || a == "--objtype") {
      if (!constants::ConvertValue(value, number))
        return UsageError(
            self, a + " takes a number from 0 to 65535 (decimal, or hexadecimal after \"$\")");
      (a == "--options" ? dialogOptions : request.FirstObjType) = number;
    } else if (a == "--keys") {
      const uint16_t* k = Lookup(keyChoices, value);
      if (k == nullptr) return UsageError(self, "--keys takes try, decimal or hex");
      keys = *k;
    } else {
      const TConstantChoice* t = Lookup(tableChoices, value);
      if (t == nullptr) return UsageError(self, "--tables takes commands, help, keys or all");
      request.Tables = *t;
    }
  }
  // The count must be settled before files is indexed.
  if (!ExpectArgs(self, files, 3, 3)) return exitUsage;
  const std::string &path = files[0], &outPath = files[2];
  const TSourcerChoice* choice = Lookup(kinds, files[1]);
  if (choice == nullptr)
    return UsageError(self,
                      "KIND is skeleton, builder, dialogs, menus, status, subviews, strings or "
                      "constants");
  request.Choice = *choice;
  // Options means different things by kind: dialog parts for dialogs, the key style for strings,
  // and 0 for the rest. Options that do not suit the kind are accepted and ignored, so "menus"
  // with "--keys hex" still gets 0.
  request.Options = *choice == TSourcerChoice::Dialogs        ? dialogOptions
                    : *choice == TSourcerChoice::StringTables ? keys
                                                              : 0;

  // This has to happen before the output is created, since writing to the same path would replace
  // the resources being read.
  if (sourcegen::IsSameFile(path, outPath))
    return Fail(outPath, "the output is the resource file itself; nothing was written");
  std::unique_ptr<resfile::TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
  // Stored objects can be rebuilt only once their types are registered, so this comes before
  // WriteSourcerOutput.
  streams::RegisterKormTypes();
  constants::TConstantTables tables;
  // Only an invalid constant file ends the run; every other result goes on with the tables as
  // loaded.
  if (constants::LoadTables(path, true, tables) == constants::TLoadResult::InvalidFile)
    return Fail(constants::CtfFileName(path), "Invalid constant file");

  std::unique_ptr<sourcegen::TSourceWriter> out = sourcegen::TSourceWriter::Create(outPath);
  // errno still describes the failed creation here; another library call in between could change
  // it.
  if (out->Stream().Status != tv::stOk)
    return Fail(outPath, std::string("cannot create the file: ") + std::strerror(errno));
  const sourcegen::TLeftOut leftOut = sourcegen::WriteSourcerOutput(
      *out, *rf, path, outPath, request, sourcegen::TSourceTables::Of(tables));
  // The output is closed before leftOut is looked at, so the readable resources are delivered even
  // when the run ends in an error.
  if (!out->Close()) return Fail(outPath, "the file could not be written");
  // The output is written; a resource it had to leave out still fails the run.
  if (leftOut.empty()) return exitOk;
  std::string names;
  // The separator goes before every key but the first: two keys A and B give "A, B".
  for (const std::string& key : leftOut) names += (names.empty() ? "" : ", ") + key;
  return Fail(path, std::to_string(leftOut.size()) +
                        " resource(s) cannot be read and were left out: " + names);
}

const TRegisterCommand registerSourcer(
    {"sourcer",
     "FILE KIND OUT.PAS [--options N] [--objtype N] [--keys try|decimal|hex] "
     "[--tables commands|help|keys|all]",
     "write Pascal source for a whole resource file",
     "KIND is one of\n"
     "  skeleton   a program that opens FILE and uses its menu bar and status line\n"
     "  builder    a program that writes every resource into a new FILE\n"
     "  dialogs    a unit of every dialog; --options (default $3C: inherited\n"
     "             methods 4, registration records 8, registration procedure 10h,\n"
     "             transfer records 20h) and --objtype, the first ObjType (1000)\n"
     "  menus, status, subviews\n"
     "             a unit of every menu, status line or single control\n"
     "  strings    a unit of every string list; --keys: help context names where\n"
     "             known (try, the default), decimal or hexadecimal keys\n"
     "  constants  a unit of the constant tables; --tables (default commands)\n"
     "Names come from the .CTF file beside FILE, else from the built-in tables.\n"
     "OUT.PAS is replaced only once it is written completely.",
     Sourcer});

}  // namespace

}  // namespace korm::kormres
