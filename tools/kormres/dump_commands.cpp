// kormres dump: shows the stored record of one resource field by field.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kormres/command.hpp"
#include "tools/kormres/record_dump.hpp"

namespace korm::kormres {

namespace {

// Finds one resource by key, decodes its stored bytes with DumpRecord and prints the text. Each
// step that fails reports its own message and ends the command.
int Dump(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 2, 2)) return exitUsage;
  const std::string &path = args[0], &key = args[1];
  std::unique_ptr<resfile::TResourceFile> rf;
  // The entries are not checked as a whole, so damage to another entry does not prevent this one
  // from being shown.
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
  const resfile::TResourceItem* e = rf->Find(key);
  if (e == nullptr) return Fail(path, "no resource \"" + key + "\"");
  std::optional<std::vector<uint8_t>> bytes = rf->StoredBytes(*e);
  // The key exists, but its entry reaches outside the file, so there are no bytes to decode.
  if (!bytes)
    return Fail(path, "damaged resource block: the entry \"" + key + "\" points outside the file");
  TRecordDump dump = DumpRecord(*bytes);
  std::fwrite(dump.Text.data(), 1, dump.Text.size(), stdout);
  if (std::fflush(stdout) != 0) return Fail("standard output", "cannot write");
  // Tested after the output, so the fields decoded before the damage are still shown.
  if (!dump.Complete) return Fail(path, "\"" + key + "\" could not be decoded to its end");
  return exitOk;
}

const TRegisterCommand registerDump(
    {"dump", "FILE KEY", "show the stored fields of one resource",
     "Decodes the stored bytes by the record layout of each ObjType, without\n"
     "loading the objects: one field a line, indented by nesting, subviews and\n"
     "items numbered from 1, strings quoted with \", \\ and the bytes outside\n"
     "20h..7Eh escaped (\\xHH), flag words in hexadecimal with the names of\n"
     "their bits.\n"
     "Stops at an ObjType it has no layout for, or where the record is damaged,\n"
     "with a line saying so, and then exits with status 1.",
     Dump});

}  // namespace

}  // namespace korm::kormres
