// kormres source: the Pascal include text of one dialog resource, as the
// dialog designer's "Write to source file" writes it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "constants/constant_file.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "tools/kormres/command.hpp"
#include "tv/dialog.hpp"

namespace korm::kormres {

namespace {

// One stored dialog is turned into Pascal text on standard output. Source has the arguments
// parsed, fetches the stored bytes, checks their ObjType and rebuilds the object through a memory
// stream. The object and the constant tables then go to the generator, whose text is collected in
// a second memory stream. Printing comes last, so a failure before it leaves standard output
// empty.
constexpr uint16_t otDialog = 10;
constexpr uint16_t SourceOptions =
    sourcegen::goInheritedMethods | sourcegen::goRegistrationRecord | sourcegen::goTransferRecord;

struct TSourceArgs {
  std::string Path, Key;
  // A given --options value replaces this default instead of adding to it: "--options 4" alone
  // drops the transfer record.
  uint16_t Options = sourcegen::goTransferRecord;
  uint16_t ObjType = 1000;
};

// Reads FILE KEY and the options; false after a usage error.
bool ParseSourceArgs(const TCommand& self, const std::vector<std::string>& args, TSourceArgs& out) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool options = args[i] == "--options", objType = args[i] == "--objtype";
    if (!options && !objType) {
      words.push_back(args[i]);
      continue;
    }
    // This must be tested before ++i below, or an option in last place would read past the end of
    // args.
    if (i + 1 == args.size()) return UsageError(self, args[i] + " needs a number"), false;
    uint16_t value = 0;
    if (!ParseWord(args[++i], value))
      return UsageError(self, "not a number from 0 to 65535: " + args[i]), false;
    // Any bit outside the three allowed ones is refused: 12 is 4 + 8 and passes, 16 does not.
    if (options && (value & ~SourceOptions) != 0)
      return UsageError(self, "options are a sum of 4, 8 and 32: " + args[i]), false;
    (options ? out.Options : out.ObjType) = value;
  }
  if (!ExpectArgs(self, words, 2, 2)) return false;
  out.Path = words[0];
  out.Key = words[1];
  return true;
}

int Source(const TCommand& self, const std::vector<std::string>& args) {
  TSourceArgs a;
  if (!ParseSourceArgs(self, args, a)) return exitUsage;
  std::unique_ptr<resfile::TResourceFile> rf;
  if (int rc = OpenResources(a.Path, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
  const resfile::TResourceItem* e = rf->Find(a.Key);
  if (e == nullptr) return Fail(a.Path, "no resource \"" + a.Key + "\"");
  std::optional<std::vector<uint8_t>> bytes = rf->StoredBytes(*e);
  if (!bytes)
    return Fail(a.Path,
                "damaged resource block: the entry \"" + a.Key + "\" points outside the file");
  // The ObjType is stored low byte first, so a dialog begins with 10, 0. Testing both bytes keeps
  // out 266, stored as 10, 1. The size test comes first because the indexing needs two bytes.
  if (bytes->size() < 2 || (*bytes)[0] != otDialog || (*bytes)[1] != 0)
    return Fail(a.Path, "\"" + a.Key + "\" is not a dialog");

  // The stream can build an object only from a registered ObjType, so this has to precede Get.
  RegisterReadingTypes();
  tv::TMemoryStream in;
  in.Assign(std::move(*bytes));
  std::unique_ptr<tv::TObject> object = in.Get();
  // The cast of a null object gives null, so the test below covers both an unread object and one
  // of another class.
  const auto* dialog = dynamic_cast<const tv::TDialog*>(object.get());
  if (in.Status != tv::stOk || dialog == nullptr)
    return Fail(a.Path,
                "\"" + a.Key + "\" cannot be read: stream error " + std::to_string(in.Status));

  constants::TConstantTables tables;
  if (constants::LoadTables(a.Path, true, tables) == constants::TLoadResult::InvalidFile)
    return Fail(constants::CtfFileName(a.Path), "Invalid constant file");
  auto stream = std::make_unique<tv::TMemoryStream>();
  // The writer takes over the stream on the next line. Moving the unique_ptr does not move the
  // stream itself, so this reference stays valid as long as the writer keeps it.
  const tv::TMemoryStream& text = *stream;
  sourcegen::TSourceWriter writer(std::move(stream));
  sourcegen::GenerateDialog(writer, *dialog, a.Key,
                            a.Options | sourcegen::gpDeclarations | sourcegen::gpCode,
                            sourcegen::TSourceTables::Of(tables));
  // ObjType is used only here; --objtype without option 8 is accepted and has no effect.
  if ((a.Options & sourcegen::goRegistrationRecord) != 0)
    sourcegen::WriteDialogRegistration(writer, a.Key, a.ObjType);
  // The flush comes before the bytes are read, so that no pending text is missing from the output.
  writer.Stream().Flush();
  std::fwrite(text.Bytes().data(), 1, text.Bytes().size(), stdout);
  if (std::fflush(stdout) != 0) return Fail("standard output", "cannot write");
  return exitOk;
}

const TRegisterCommand registerSource(
    {"source", "FILE KEY [--options N] [--objtype N]",
     "write the Pascal source of one dialog resource",
     "Writes to standard output the include text that the dialog designer's\n"
     "\"Write to source file\" writes: the transfer record type and the function\n"
     "MakeKEY that creates the dialog, commands and help contexts named by the\n"
     "constant tables in force for the file (its .CTF file, else the built-in ones).\n"
     "--options N is the sum of the parts wanted besides those two:\n"
     "   4  an object type of its own with the inherited methods written out\n"
     "   8  its stream registration record, with the ObjType of --objtype (1000)\n"
     "  32  the transfer record (the default is 32 alone)\n"
     "Numbers are decimal, or hexadecimal after \"$\" or \"0x\".\n"
     "Exit status 1 when the key is missing or is not a dialog (ObjType 10).",
     Source});

}  // namespace

}  // namespace korm::kormres
