// Writing a file beside its final place and renaming it over that place.
#include "sourcegen/output_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace korm::sourcegen {

namespace {

// The mode a newly created file gets from the process's umask.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

TOutputFile::TOutputFile(std::string fileName) : Final(std::move(fileName)) {}

TOutputFile::~TOutputFile() {
  if (Pending) unlink(Temp.c_str());
}

std::unique_ptr<tv::TBufStream> TOutputFile::Open(size_t bufSize) {
  if (Pending) unlink(Temp.c_str());
  Pending = false;
  Temp.clear();
  // A symbolic link stays a link: the file it leads to is the one replaced.
  Dest = Final;
  struct stat st;
  if (lstat(Final.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(Final.c_str(), resolved) != nullptr) Dest = resolved;
  }
  size_t slash = Dest.rfind('/');
  std::string dir = slash == std::string::npos ? "." : Dest.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? Dest : Dest.substr(slash + 1);
  std::string name = dir + (dir.back() == '/' ? "" : "/") + "." + base + ".XXXXXX";
  int fd = base.empty() ? -1 : mkstemp(name.data());
  if (fd < 0) return std::make_unique<tv::TBufStream>(Final, tv::stCreate, bufSize);
  close(fd);
  Temp = name;
  Pending = true;
  return std::make_unique<tv::TBufStream>(Temp, tv::stCreate, bufSize);
}

bool TOutputFile::Commit(std::unique_ptr<tv::TBufStream> stream) {
  if (!stream) return false;
  bool ok = stream->Status == tv::stOk && stream->Sync() && stream->Status == tv::stOk;
  stream.reset();
  if (!Pending) return ok;
  Pending = false;
  if (ok) {
    struct stat st;
    mode_t mode = stat(Dest.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    ok = chmod(Temp.c_str(), mode) == 0 && rename(Temp.c_str(), Dest.c_str()) == 0;
  }
  if (!ok) unlink(Temp.c_str());
  return ok;
}

}  // namespace korm::sourcegen
