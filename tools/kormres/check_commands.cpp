// kormres check: reads every resource of a file with the standard classes,
// stores it again and compares the bytes, so a file can be checked to survive
// a load and a save unchanged.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/kormres/command.hpp"
#include "tools/kormres/record_check.hpp"

namespace korm::kormres {

namespace {

using resfile::TResourceFile;

// Walks the entries of one resource file, asks CheckStoredObject for a verdict on each and prints
// one line per key. The lines are collected in a string and written in one go, and a count of the
// failures decides the exit status. A resource that merely differs is reported but does not count
// as a failure. "--design" may stand before or after the file name.
int Check(const TCommand& self, const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool design = false;
  for (const std::string& a : args) {
    if (a == "--design")
      design = true;
    else
      files.push_back(a);
  }
  // Any other word starting with "--" was kept among the files, so it is reported here as an
  // unknown option.
  if (!ExpectArgs(self, files, 1, 1)) return exitUsage;
  const std::string& path = files[0];
  std::unique_ptr<TResourceFile> rf;
  // The entries are not checked on opening, because one that points outside the file should get
  // its own line while the others are still examined.
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
  // Must come before the loop, since reading an object depends on the classes registered by then.
  RegisterReadingTypes();

  int unreadable = 0;
  std::string out;
  for (int i = 0; i < rf->Count(); ++i) {
    const resfile::TResourceItem& e = *rf->At(i);
    out += e.Key;
    out += ": ";
    std::optional<std::vector<uint8_t>> stored = rf->StoredBytes(e);
    if (!stored) {
      ++unreadable;
      out += "unreadable: the entry points outside the file\n";
      continue;
    }
    bool readable = false;
    out += CheckStoredObject(*stored, readable, design);
    out += '\n';
    // Both an object that cannot be read and one that cannot be stored again leave readable false.
    if (!readable) ++unreadable;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // The output is buffered, so a full disk may only show up when it is flushed.
  if (std::fflush(stdout) != 0) return Fail("standard output", "cannot write");
  if (unreadable == 0) return exitOk;
  return Fail(path, std::to_string(unreadable) + " of " + std::to_string(rf->Count()) +
                        " resources cannot be read and stored again");
}

const TRegisterCommand registerCheck(
    {"check", "[--design] FILE", "check that every resource stores back to the same bytes",
     "Reads each resource with the standard classes, stores it again in memory\n"
     "and prints one line per resource in key order. With --design, dialogs are\n"
     "read and written as the dialog designer does when it opens and saves one;\n"
     "a known reason for a difference follows its line in parentheses.\n"
     "  KEY: same\n"
     "  KEY: differs at offset N      (N counts from the first byte of the ObjType;\n"
     "                                 a record that is read only in part differs\n"
     "                                 where the reading stopped)\n"
     "  KEY: unreadable: stream error S, info I\n"
     "  KEY: unreadable: the entry points outside the file\n"
     "  KEY: cannot be stored again: stream error S, info I\n"
     "Exit status 0 when every resource could be read and stored again, 1 otherwise\n"
     "(with the number of such resources on standard error).",
     Check});

}  // namespace

}  // namespace korm::kormres
