// Pack, merge, strip, append and save on whole resource files.
#include "resfile/file_operations.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "resfile/atomic_file.hpp"

namespace korm::resfile {

namespace {

// Works on whole resource files through containers and returns every outcome as a TFileResult. The
// loading functions turn a file into a container, and Pack and Merge change a container. Strip,
// Append and Save work out how much of an existing file's front to keep and leave the rest to
// WriteFile. That function writes the kept bytes and the container's block to a new file, so an
// existing file is never changed in place and a failure on the way leaves it as it was.
constexpr size_t readBuffer = 64 * 1024;
// For containers that copy whole blocks out of a file.
constexpr size_t largeBuffer = 1 << 20;

TFileResult Failure(TFileError error, std::string detail) {
  return {error, std::move(detail)};
}

TFileResult NotFound() {
  return Failure(TFileError::FileNotFound, "File not found");
}

TFileResult NoBlock() {
  return Failure(TFileError::NoResources, "This file doesn't contain Turbo Vision Resources.");
}

TFileResult OpenError(int err) {
  // A path that leads through a plain file as if it were a directory (ENOTDIR) also counts as not
  // found.
  if (err == ENOENT || err == ENOTDIR) return NotFound();
  return Failure(TFileError::CannotOpen,
                 std::string("cannot open the file: ") + std::strerror(err));
}

TFileResult ReadFailure(int err) {
  return Failure(TFileError::ReadError, std::string("cannot read the file: ") + std::strerror(err));
}

TFileResult Damage(const std::string& reason) {
  return Failure(TFileError::Damaged, "damaged resource block: " + reason);
}

// Checks the index before anything is copied, so that damage can be reported with the entry's key.
// The returned pointer belongs to rf.
const TResourceItem* FirstDamagedEntry(TResourceFile& rf) {
  for (int i = 0; i < rf.Count(); ++i)
    if (!rf.EntryInStream(*rf.At(i))) return rf.At(i);
  return nullptr;
}

TFileResult EntryDamage(const TResourceItem& entry) {
  return Damage("the entry \"" + entry.Key + "\" points outside the file");
}

// An existing file opened for reading, with the result of the block search
// from its first byte.
struct TExisting {
  std::unique_ptr<tv::TBufStream> Stream;
  TBlockSearch Search;
  int32_t Size = 0;
};

TFileResult OpenExisting(const std::string& path, TExisting& file) {
  file.Stream = std::make_unique<tv::TBufStream>(path, tv::stOpenRead, readBuffer);
  if (file.Stream->Status != tv::stOk) return OpenError(file.Stream->ErrorInfo);
  file.Size = file.Stream->GetSize();
  file.Search = SearchBlock(ResourceKind, *file.Stream);
  // Checked again after the search, since a read error would otherwise look like a file without a
  // block.
  if (file.Stream->Status != tv::stOk) return ReadFailure(file.Stream->ErrorInfo);
  return {};
}

// Writes the first `keep` bytes of the existing file (none for a new file)
// followed by the container's block into a new file that replaces path.
TFileResult WriteFile(const std::string& path, TExisting* existing, int32_t keep, TResourceFile* rf,
                      bool pack) {
  // Comes before the new file is created, so a damaged container causes no writing at all.
  if (rf != nullptr)
    if (const TResourceItem* bad = FirstDamagedEntry(*rf)) return EntryDamage(*bad);
  TAtomicFile out(path);
  // Each return from here to Commit drops the new file through the destructor of out and leaves
  // the target unchanged.
  if (!out.Open()) return Failure(TFileError::WriteError, out.Error());
  tv::TBufStream& s = out.Stream();
  if (keep > 0) {
    // The block search has moved the stream. existing may be null only when keep is 0, as in Save
    // for a new file.
    existing->Stream->Seek(0);
    s.CopyFrom(*existing->Stream, keep);
    // The source is checked apart from the output, so that a failed read is not reported as a
    // write error.
    if (existing->Stream->Status != tv::stOk) return ReadFailure(existing->Stream->ErrorInfo);
  }
  if (rf != nullptr) {
    // The output stands right behind the kept bytes, which is where the block has to begin.
    rf->WriteCopyTo(s, pack);
    if (rf->Stream().Status != tv::stOk)
      return Failure(TFileError::ReadError,
                     "the resources in memory cannot be read (stream status " +
                         std::to_string(rf->Stream().Status) + ")");
  }
  if (s.Status != tv::stOk)
    return Failure(TFileError::WriteError, "cannot write " + out.Target() + ": " +
                                               std::strerror(s.ErrorInfo > 0 ? s.ErrorInfo : EIO));
  if (!out.Commit()) return Failure(TFileError::WriteError, out.Error());
  return {};
}

bool Exists(const std::string& path) {
  // Follows links, so a link to a missing file counts as not existing.
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

int TFileResult::MessageNumber() const {
  switch (Error) {
    case TFileError::FileNotFound:
      return 16416;
    case TFileError::NoResources:
      return 16417;
    default:
      // 0 means that there is no message number, for success as well as for the other errors.
      return 0;
  }
}

TFileResult ReadIntoMemory(const std::string& path, std::unique_ptr<TResourceFile>& out) {
  // Emptied first, so out is null after any failure.
  out.reset();
  auto file = std::make_unique<tv::TBufStream>(path, tv::stOpenRead, readBuffer);
  if (file->Status != tv::stOk) return OpenError(file->ErrorInfo);
  TInitFailure why;
  std::unique_ptr<TResourceFile> rf = TResourceFile::Init(std::move(file), &why);
  if (!rf) return Damage(why.Reason);
  if (const TResourceItem* bad = FirstDamagedEntry(*rf)) return EntryDamage(*bad);
  // The same call as in Pack, so a file read this way is packed in memory from the start.
  rf->SwitchTo(std::make_unique<tv::TMemoryStream>(0, 1024), true);
  if (rf->Stream().Status != tv::stOk)
    return Failure(TFileError::ReadError, "cannot read the resources (stream status " +
                                              std::to_string(rf->Stream().Status) + ")");
  out = std::move(rf);
  return {};
}

// Takes the file into memory byte for byte, without the packing and the entry check of
// ReadIntoMemory. Code that goes on to copy entries has to check them, as Merge and WriteFile do.
TFileResult LoadFile(const std::string& path, std::unique_ptr<TResourceFile>& out) {
  out.reset();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenError(errno);
  struct stat st = {};
  // Sizes and positions in streams are 32-bit, so a larger file is refused. If fstat fails, st is
  // still all zero and the error below becomes EINVAL.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : st.st_size > INT32_MAX ? EFBIG : EINVAL;
    ::close(fd);
    return OpenError(err);
  }
  std::vector<uint8_t> bytes(size_t(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Either a read error or a file that became shorter since fstat; the count is compared below.
    if (n <= 0) break;
    done += size_t(n);
  }
  // Saved here because close may change errno.
  int err = errno;
  ::close(fd);
  if (done < bytes.size()) return ReadFailure(done ? EIO : err);

  auto memory = std::make_unique<tv::TMemoryStream>();
  memory->Assign(std::move(bytes));
  TInitFailure why;
  out = TResourceFile::Init(std::move(memory), &why);
  if (!out) return Damage(why.Reason);
  return {};
}

// The container keeps reading from the open file, so the file must stay readable while the
// container is in use. Entries are not checked here but where they are copied.
TFileResult OpenForReading(const std::string& path, std::unique_ptr<TResourceFile>& out) {
  out.reset();
  auto file = std::make_unique<tv::TBufStream>(path, tv::stOpenRead, largeBuffer);
  if (file->Status != tv::stOk) return OpenError(file->ErrorInfo);
  TInitFailure why;
  out = TResourceFile::Init(std::move(file), &why);
  if (!out) return Damage(why.Reason);
  return {};
}

TFileResult Pack(TResourceFile& rf) {
  // Checked first, so that a damaged container is left as it was.
  if (const TResourceItem* bad = FirstDamagedEntry(rf)) return EntryDamage(*bad);
  rf.SwitchTo(std::make_unique<tv::TMemoryStream>(0, 1024), true);
  if (rf.Stream().Status != tv::stOk)
    return Failure(TFileError::ReadError, "cannot read the resources (stream status " +
                                              std::to_string(rf.Stream().Status) + ")");
  return {};
}

// Copies the source's entries one by one. An error stops the loop, but entries already copied stay
// in the target.
TFileResult Merge(TResourceFile& target, TResourceFile& source,
                  const TDuplicateKeyFn& onDuplicate) {
  for (int i = 0; i < source.Count(); ++i) {
    const TResourceItem& entry = *source.At(i);
    // Keys are cut before the lookup, so two long keys that differ only behind MaxKeyLength count
    // as the same.
    std::string key = entry.Key.substr(0, MaxKeyLength);
    if (target.Find(key) != nullptr) {
      // The callback's answer decides: nothing skips the entry, and a key stores it under that
      // key. Without a callback the entry keeps its key, although the target already has one of
      // that name.
      std::optional<std::string> chosen = onDuplicate ? onDuplicate(key) : std::optional(key);
      if (!chosen) continue;
      key = chosen->substr(0, MaxKeyLength);
    }
    if (!source.EntryInStream(entry)) return EntryDamage(entry);
    // Entry positions count from the start of the block: with BasePos 5000 and Pos 120 the record
    // begins at 5120. PutRaw reads Size bytes from where the stream stands, so the seek must come
    // first.
    source.Stream().Seek(source.BasePos + entry.Pos);
    target.PutRaw(source.Stream(), key, entry.Size);
    if (source.Stream().Status != tv::stOk)
      return Failure(TFileError::ReadError, "cannot read the resource \"" + entry.Key + "\"");
    if (target.Stream().Status != tv::stOk)
      return Failure(TFileError::WriteError, "cannot store the resource \"" + key +
                                                 "\" (stream status " +
                                                 std::to_string(target.Stream().Status) + ")");
  }
  return {};
}

TFileResult Merge(TResourceFile& target, const std::string& sourcePath,
                  const TDuplicateKeyFn& onDuplicate) {
  std::unique_ptr<TResourceFile> source;
  if (TFileResult r = OpenForReading(sourcePath, source); !r) return r;
  // Without this test, a file with no resources would merge nothing and still report success.
  if (!source->HasBlock()) return NoBlock();
  return Merge(target, *source, onDuplicate);
}

TFileResult Strip(const std::string& exePath) {
  TExisting exe;
  if (TFileResult r = OpenExisting(exePath, exe); !r) return r;
  if (!exe.Search.Found) return NoBlock();
  // With the block at the very start, nothing would be left of the file.
  if (exe.Search.Base == 0)
    return Failure(TFileError::NotExecutable, "no executable part before the resource block");
  // Everything from the block on is dropped: with a block at 40960, a file of 50000 bytes keeps
  // its first 40960.
  return WriteFile(exePath, &exe, exe.Search.Base, nullptr, false);
}

TFileResult Append(TResourceFile& rf, const std::string& exePath) {
  TExisting exe;
  if (TFileResult r = OpenExisting(exePath, exe); !r) return r;
  int32_t place = exe.Search.Base;
  // An old block is replaced from its start on. Without one, the new block goes to the end of the
  // file or to where the search stopped. That place is limited to the file's size, so a Base of
  // 60000 in a file of 50000 bytes gives 50000 and no more is copied than exists.
  if (!exe.Search.Found) place = exe.Search.AtFileEnd ? exe.Size : std::min(place, exe.Size);
  return WriteFile(exePath, &exe, place, &rf, false);
}

TFileResult Append(const std::string& resPath, const std::string& exePath) {
  std::unique_ptr<TResourceFile> source;
  if (TFileResult r = OpenForReading(resPath, source); !r) return r;
  if (!source->HasBlock()) return NoBlock();
  if (!Exists(exePath)) return NotFound();
  return Append(*source, exePath);
}

TFileResult Save(TResourceFile& rf, const std::string& path, bool pack) {
  if (!Exists(path)) return WriteFile(path, nullptr, 0, &rf, pack);
  TExisting file;
  if (TFileResult r = OpenExisting(path, file); !r) return r;
  // A file without a block: when not even its first header was recognised (a
  // text file, say; the user has confirmed overwriting it) the block replaces
  // its contents, since a block behind such bytes could never be found again.
  // Behind an executable the block goes to the end, so nothing of it is lost.
  int32_t place = file.Search.Base;
  // With no block found, a file of 50000 bytes keeps all of them if the search got past a first
  // header, and none if Base is still 0. With a block found, the bytes before it are kept.
  if (!file.Search.Found) place = file.Search.Base == 0 ? 0 : file.Size;
  return WriteFile(path, &file, place, &rf, pack);
}

}  // namespace korm::resfile
