// Commands on the resources of one file: list, extract, delete, rename,
// settype, pack and merge.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "resfile/atomic_file.hpp"
#include "resfile/type_names.hpp"
#include "tools/kormres/command.hpp"

namespace korm::kormres {

namespace {

using resfile::TResourceFile;

// Each command handler checks its argument count, opens the resource file, looks up what it needs
// and returns an exit status, where Fail or UsageError has already reported the reason. List and
// Extract only read. Delete, Rename, SetType, Pack and Merge work on a loaded TResourceFile and
// end in Save, which takes the path again. Checks come before the change they protect, so a
// refused command returns without reaching Save. The constants at the end tie each handler to its
// command word and help text.
constexpr size_t maxKey = 255;

// Fail reports the error and supplies the exit status, so a handler can return this result
// directly. Only Pack passes true for pack.
int Save(const std::string& path, TResourceFile& rf, bool pack = false) {
  if (resfile::TFileResult r = resfile::Save(rf, path, pack); !r) return Fail(path, r);
  return exitOk;
}

int NoSuchKey(const std::string& path, const std::string& key) {
  return Fail(path, "no resource \"" + key + "\"");
}

// The comma expressions report the error first and then yield false. A key of 255 characters
// passes, one of 256 or none is refused. Only Rename needs this, for the new key; other keys must
// already be in the file.
bool ValidKey(const TCommand& self, const std::string& key) {
  if (key.empty()) return UsageError(self, "a key is at least one character long"), false;
  if (key.size() > maxKey) return UsageError(self, "a key is at most 255 characters long"), false;
  return true;
}

int List(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 1, 1)) return exitUsage;
  const std::string& path = args[0];
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, true); rc != exitOk) return rc;
  // The whole listing is gathered before anything is printed, so a damaged entry met halfway gives
  // an error and no partial table on standard output.
  std::string out = "base " + std::to_string(rf->BasePos) + " index " +
                    std::to_string(rf->IndexPos) + " count " + std::to_string(rf->Count()) + "\n";
  // 64 bytes per entry is only an estimate that saves reallocations; longer lines still fit
  // because the string grows.
  out.reserve(out.size() + size_t(rf->Count()) * 64);
  for (int i = 0; i < rf->Count(); ++i) {
    const resfile::TResourceItem& e = *rf->At(i);
    std::optional<uint16_t> type = rf->StoredType(e);
    if (!type)
      return Fail(path, "damaged resource block: the entry \"" + e.Key +
                            "\" is too short to hold an object type");
    out += e.Key;
    out += '\t';
    out += std::to_string(*type);
    out += '\t';
    out += resfile::ResourceTypeName(*type);
    out += '\t';
    out += std::to_string(e.Size);
    out += '\t';
    out += std::to_string(e.Pos);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Buffered output may fail only when it is flushed, so the exit status depends on this result.
  return std::fflush(stdout) == 0 ? exitOk : Fail("standard output", "cannot write");
}

int Extract(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 3, 3)) return exitUsage;
  const std::string &path = args[0], &key = args[1], &outPath = args[2];
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
  const resfile::TResourceItem* e = rf->Find(key);
  if (e == nullptr) return NoSuchKey(path, key);
  // The bytes are fetched before the output file is opened, so a missing key or a damaged entry
  // leaves OUT untouched.
  std::optional<std::vector<uint8_t>> bytes = rf->StoredBytes(*e);
  if (!bytes)
    return Fail(path, "damaged resource block: the entry \"" + key + "\" points outside the file");
  resfile::TAtomicFile out(outPath);
  if (!out.Open()) return Fail(outPath, out.Error());
  out.Stream().Write(bytes->data(), bytes->size());
  if (!out.Commit()) return Fail(outPath, out.Error());
  return exitOk;
}

int Delete(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 2, 2)) return exitUsage;
  const std::string &path = args[0], &key = args[1];
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ToChange, true); rc != exitOk) return rc;
  // Without this test a missing key would run on into Save and could end as a success.
  if (rf->Find(key) == nullptr) return NoSuchKey(path, key);
  rf->Delete(key);
  return Save(path, *rf);
}

int Rename(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 3, 3)) return exitUsage;
  const std::string &path = args[0], &oldKey = args[1], &newKey = args[2];
  // The new key is checked before the file is opened, so a bad key is a usage error even when FILE
  // cannot be read.
  if (!ValidKey(self, newKey)) return exitUsage;
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ToChange, true); rc != exitOk) return rc;
  if (rf->Find(oldKey) == nullptr) return NoSuchKey(path, oldKey);
  // This has to stand between the two lookups. Earlier, renaming a missing key to itself would
  // succeed; later, the key would find itself and be reported as already existing. The file is not
  // saved, since nothing changes.
  if (newKey == oldKey) return exitOk;
  if (rf->Find(newKey) != nullptr)
    return Fail(path, "a resource \"" + newKey + "\" already exists");
  rf->Rename(oldKey, newKey);
  return Save(path, *rf);
}

int SetType(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 3, 3)) return exitUsage;
  const std::string &path = args[0], &key = args[1];
  uint16_t type;
  // type has no value until ParseWord succeeds, so it must not be used before this test.
  if (!ParseWord(args[2], type))
    return UsageError(self, "TYPE must be a number from 0 to 65535 (decimal, or hex after $)");
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ToChange, true); rc != exitOk) return rc;
  if (rf->Find(key) == nullptr) return NoSuchKey(path, key);
  if (!rf->SetObjType(key, type))
    return Fail(path, "damaged resource block: the entry \"" + key + "\" points outside the file");
  return Save(path, *rf);
}

int Pack(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 1, 1)) return exitUsage;
  const std::string& path = args[0];
  std::unique_ptr<TResourceFile> rf;
  if (int rc = OpenResources(path, rf, TOpen::ReadOnly, true); rc != exitOk) return rc;
  // No entry is changed here; the whole effect comes from the true passed to Save.
  return Save(path, *rf, true);
}

int Merge(const TCommand& self, const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool replace = true;
  // Options may stand anywhere among the file names, and when several are given the last one wins.
  for (const std::string& a : args) {
    if (a == "--on-duplicate=replace") {
      replace = true;
    } else if (a == "--on-duplicate=skip") {
      replace = false;
    } else if (a.rfind("--on-duplicate", 0) == 0) {
      // The prefix test catches a bare "--on-duplicate" as well as an unknown choice such as
      // "--on-duplicate=keep", which would otherwise be counted as a file name.
      return UsageError(self, "--on-duplicate takes replace or skip");
    } else {
      files.push_back(a);
    }
  }
  if (!ExpectArgs(self, files, 2, 2)) return exitUsage;
  const std::string &targetPath = files[0], &sourcePath = files[1];

  std::unique_ptr<TResourceFile> target;
  if (resfile::TFileResult r = resfile::LoadFile(targetPath, target); !r)
    return Fail(targetPath, r);
  // A target of zero length is accepted and receives its first resources from the merge. A file
  // that has content but no resource block is refused, so that it is not overwritten.
  if (!target->HasBlock() && target->Stream().GetSize() != 0)
    return Fail(targetPath, "This file doesn't contain Turbo Vision Resources.");
  if (int rc = CheckEntries(targetPath, *target); rc != exitOk) return rc;
  // The function answers with the key to store a duplicate under, or with nothing to leave it out.
  // For a key "ABOUT" held by both files, replace returns "ABOUT" and skip returns nullopt.
  resfile::TDuplicateKeyFn onDuplicate = [replace](const std::string& key) {
    return replace ? std::optional(key) : std::nullopt;
  };
  // A failed merge is reported against SOURCE and returns before Save.
  if (resfile::TFileResult r = resfile::Merge(*target, sourcePath, onDuplicate); !r)
    return Fail(sourcePath, r);
  return Save(targetPath, *target);
}

// Nothing here reads these constants; they exist for their constructors, which run from top to
// bottom during static initialization.
const TRegisterCommand registerList(
    {"list", "FILE", "list the resources of a file",
     "Prints \"base B index I count N\", then one line per resource "
     "in key order:\n"
     "key, ObjType, type name, size and position, separated by tabs.",
     List});
const TRegisterCommand registerExtract({"extract", "FILE KEY OUT",
                                        "write the stored bytes of one resource to OUT",
                                        "The bytes are the object as stored, its ObjType included.",
                                        Extract});
const TRegisterCommand registerDelete({"delete", "FILE KEY", "delete a resource",
                                       "The object's bytes stay in the file until it is packed.",
                                       Delete});
const TRegisterCommand registerRename({"rename", "FILE OLD NEW", "give a resource another key",
                                       "Refuses a key NEW that is already in the file.", Rename});
const TRegisterCommand registerSetType({"settype", "FILE KEY TYPE",
                                        "change the stored ObjType of a resource",
                                        "TYPE is decimal, or hexadecimal after \"$\" or \"0x\".",
                                        SetType});
const TRegisterCommand registerPack({"pack", "FILE", "store the objects contiguously",
                                     "Drops the bytes of replaced and deleted resources.", Pack});
const TRegisterCommand registerMerge(
    {"merge", "TARGET SOURCE [--on-duplicate=replace|skip]",
     "copy every resource of SOURCE into TARGET",
     "Keys are cut to 30 characters. A key that TARGET already holds is replaced\n"
     "(the default) or skipped. SOURCE is not changed.",
     Merge});

}  // namespace

}  // namespace korm::kormres
