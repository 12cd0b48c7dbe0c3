// Replacing a file safely: the new contents go to a new file beside it, which
// takes the old one's place only after everything was written and on disk.
// The writer holds a lock on its new file, so a later writer of the same
// target can tell a leftover of a killed one (no lock) and remove it.
#pragma once

#include <memory>
#include <string>

#include "tv/stream.hpp"

namespace korm::resfile {

class TAtomicFile {
 public:
  // target: the file to create or replace. A symbolic link is followed, so
  // the link stays and the file it names is replaced.
  explicit TAtomicFile(std::string target);
  // Removes the new file unless Commit succeeded.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Removes the new files that earlier writers of the same target left
  // behind and that no process holds, then creates the new file; false (with
  // Error set) when the directory does not allow it.
  bool Open();
  // The stream onto the new file; valid after a successful Open.
  tv::TBufStream& Stream() { return *File; }
  // Writes everything out, gives the new file the old one's mode (or the
  // default mode for a new file) and renames it over the target. False with
  // Error set on any failure; the target is then unchanged.
  bool Commit();

  const std::string& Target() const { return Path; }
  // The last failure, as a short sentence ending in the system's reason.
  const std::string& Error() const { return Message; }

 private:
  bool Fail(const std::string& what, int err);
  void RemoveLeftovers() const;

  std::string Path;      // the target with symbolic links resolved
  std::string TempPath;  // the new file while it is being written
  std::unique_ptr<tv::TBufStream> File;
  int LockFd = -1;  // the new file, locked while this writer lives
  std::string Message;
  bool Committed = false;
};

}  // namespace korm::resfile
