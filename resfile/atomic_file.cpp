// Safe replacement of a file through a new file beside it and a rename.
#include "resfile/atomic_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace korm::resfile {

namespace {

// Big enough that a large block is written with few system calls.
constexpr size_t writeBuffer = 1 << 20;

// A rename onto a link would replace the link itself, so the file behind it is looked up first. If
// that fails, as with a link to a missing file, the path is used as given.
std::string Resolve(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string DirectoryOf(const std::string& path) {
  // "app.res" gives ".", "/app.res" gives "/" and "/data/app.res" gives "/data".
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The name of the new file is "." + the target's name + "." + six characters
// that mkstemp chooses.
constexpr std::string_view tempSuffix = ".XXXXXX";

std::string TempPrefix(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
}

bool IsTempName(const std::string& entry, const std::string& prefix) {
  // The prefix already ends in the dot that tempSuffix begins with, hence the - 1. For "app.res"
  // the prefix ".app.res." has 9 characters, so only names of 15 can match.
  if (entry.size() != prefix.size() + tempSuffix.size() - 1 || entry.rfind(prefix, 0) != 0)
    return false;
  for (size_t i = prefix.size(); i < entry.size(); ++i)
    if (!std::isalnum(uint8_t(entry[i]))) return false;
  return true;
}

mode_t DefaultMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TAtomicFile::TAtomicFile(std::string target) : Path(Resolve(target)) {}

TAtomicFile::~TAtomicFile() {
  // The lock is given up last, so no other writer can take the new file for a leftover before it
  // is removed.
  File.reset();
  if (!Committed && !TempPath.empty()) ::unlink(TempPath.c_str());
  if (LockFd >= 0) ::close(LockFd);
}

void TAtomicFile::RemoveLeftovers() const {
  const std::string dir = DirectoryOf(Path), prefix = TempPrefix(Path);
  DIR* d = ::opendir(dir.c_str());
  // Cleaning up is optional: a directory that cannot be listed does not stop the writer.
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    if (!IsTempName(e->d_name, prefix)) continue;
    const std::string leftover = dir + "/" + e->d_name;
    int fd = ::open(leftover.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat st;
    // A writer that still runs holds its lock; only plain files are ours.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(leftover.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

bool TAtomicFile::Fail(const std::string& what, int err) {
  Message = what + ": " + std::strerror(err);
  return false;
}

bool TAtomicFile::Open() {
  RemoveLeftovers();
  size_t slash = Path.find_last_of('/');
  // The new file lies in the target's own directory, because a rename cannot cross file systems.
  std::string pattern = (slash == std::string::npos ? std::string() : Path.substr(0, slash + 1)) +
                        TempPrefix(Path) + std::string(tempSuffix.substr(1));
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return Fail("cannot create a new file in " + DirectoryOf(Path), errno);
  TempPath = buf.data();
  // The lock belongs to this descriptor. The stream opens the file a second time by name, so
  // closing the stream in Commit does not release the lock.
  LockFd = fd;
  (void)::flock(LockFd, LOCK_EX);
  File = std::make_unique<tv::TBufStream>(TempPath, tv::stOpen, writeBuffer);
  if (File->Status != tv::stOk) return Fail("cannot open " + TempPath, File->ErrorInfo);
  return true;
}

bool TAtomicFile::Commit() {
  if (!File) return Fail("nothing to write", EINVAL);
  // The contents must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (File->Status != tv::stOk || !File->Sync())
    return Fail("cannot write " + Path, File->ErrorInfo ? File->ErrorInfo : EIO);

  struct stat old;
  if (::stat(Path.c_str(), &old) == 0) {
    if (::fchmod(File->Handle(), old.st_mode & 07777) != 0)
      return Fail("cannot set the mode of " + TempPath, errno);
    // Keeping the owner is only possible for a privileged user; others keep
    // their own files anyway.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)!::fchown(File->Handle(), old.st_uid, old.st_gid);
  } else if (::fchmod(File->Handle(), DefaultMode()) != 0) {
    // mkstemp creates files that only their owner can read and write, so a new target needs its
    // mode set too.
    return Fail("cannot set the mode of " + TempPath, errno);
  }
  // Stream() must not be used from here on, even when the rename fails.
  File.reset();

  if (::rename(TempPath.c_str(), Path.c_str()) != 0) return Fail("cannot replace " + Path, errno);
  Committed = true;
  // Syncing the directory makes the rename itself last through a crash. A failure is ignored,
  // since the target has already been replaced.
  int dir = ::open(DirectoryOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace korm::resfile
