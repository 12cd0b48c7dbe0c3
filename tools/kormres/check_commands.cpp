// kormres check: reads every resource of a file with the standard classes,
// stores it again and compares the bytes, so a file can be checked to survive
// a load and a save unchanged.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/kormres/check_design.hpp"
#include "tools/kormres/command.hpp"
#include "tv/string_list.hpp"
#include "tv/view.hpp"

namespace korm::kormres {

namespace {

using resfile::TResourceFile;

constexpr uint16_t otStringList = 52;

// A string list is read through its reader, which keeps no copy of the
// strings; it is stored again by putting every string that its index names
// into a writer, group by group in index order, as the string list designer
// writes a list. Once the strings put outgrow the stored record the copy
// cannot be the same, so no more are put: a crafted index that claims many
// strings costs no more than the record's own bytes.
void StoreStringList(const tv::TStringList& list, size_t storedSize, tv::TStream& out) {
  tv::TStrListMaker maker(0xFFFF, 0xFFFF);
  size_t put = 0;
  list.ForEachString([&](uint16_t key, const std::string& text) {
    maker.Put(key, text);
    put += std::min<size_t>(text.size(), 255) + 1;
    return put <= storedSize;
  });
  out.WriteWord(otStringList);
  maker.Store(out);
}

// The outcome for one stored object, as its line says it. With design, a
// dialog is read and stored with the dialog designer's classes in force.
std::string CheckObject(const std::vector<uint8_t>& stored, bool& readable, bool design) {
  readable = false;
  std::unique_ptr<tv::TSubstitution> designTime;
  if (design) designTime = DesignTimeFor(stored);
  tv::TMemoryStream in;
  in.Assign(stored);
  std::unique_ptr<tv::TObject> obj = in.Get();
  if (in.Status != tv::stOk)
    return "unreadable: stream error " + std::to_string(in.Status) + ", info " +
           std::to_string(in.ErrorInfo);
  readable = true;
  const size_t consumed = size_t(in.GetPos());

  tv::TMemoryStream out;
  if (const auto* list = dynamic_cast<const tv::TStringList*>(obj.get()))
    StoreStringList(*list, stored.size(), out);
  else
    out.Put(obj.get());
  if (out.Status != tv::stOk) {
    readable = false;
    return "cannot be stored again: stream error " + std::to_string(out.Status) + ", info " +
           std::to_string(out.ErrorInfo);
  }
  const std::vector<uint8_t>& copy = out.Bytes();
  if (copy == stored && consumed == stored.size()) return "same";
  if (copy == stored) return "differs at offset " + std::to_string(consumed);
  // A copy that is a part of the stored record differs where it ends.
  auto mismatch = std::mismatch(stored.begin(), stored.end(), copy.begin(), copy.end());
  std::string line = "differs at offset " + std::to_string(mismatch.first - stored.begin());
  if (designTime != nullptr) {
    designTime.reset();
    line += DesignDifference(stored);
  }
  return line;
}

int Check(const TCommand& self, const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool design = false;
  for (const std::string& a : args) {
    if (a == "--design")
      design = true;
    else
      files.push_back(a);
  }
  if (!ExpectArgs(self, files, 1, 1)) return exitUsage;
  const std::string& path = files[0];
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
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
    out += CheckObject(*stored, readable, design);
    out += '\n';
    if (!readable) ++unreadable;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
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
