// Streams: the sticky error state, the primitive encodings, tagged objects,
// and the memory and buffered file streams.
#include "tv/stream.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <typeinfo>

#include "tv/registry.hpp"

namespace tv {

// Turns numbers, strings and tagged objects into bytes and back, over a memory stream or a
// buffered file. The typed calls go through Read and Write, which check Status before they hand
// over to ReadBytes or WriteBytes of the stream at hand. The first error sticks: until it is
// reset, reads give zeros and writes do nothing, so a caller can read a whole record and test
// Status once. Numbers are stored with the low byte first.
void TStream::Error(int16_t code, int16_t info) {
  if (Status != stOk) return;
  Status = code;
  ErrorInfo = info;
}

void TStream::Read(void* buf, size_t count) {
  if (count == 0) return;
  if (Status == stOk) ReadBytes(buf, count);
  // Clearing the whole buffer, even after a read that failed midway, lets ReadWord and the like
  // return 0 instead of uninitialized bytes.
  if (Status != stOk) std::memset(buf, 0, count);
}

void TStream::Write(const void* buf, size_t count) {
  if (count == 0 || Status != stOk) return;
  WriteBytes(buf, count);
}

void TStream::CopyFrom(TStream& source, int32_t count) {
  uint8_t buf[8192];
  while (count > 0 && Status == stOk && source.Status == stOk) {
    // Goes in pieces of the buffer's size: 20000 bytes are copied as 8192, 8192 and 3616. A piece
    // that fails to read is not written, and the source's error is taken over.
    size_t n = std::min<int32_t>(count, sizeof buf);
    source.Read(buf, n);
    if (source.Status != stOk) {
      Error(source.Status, source.ErrorInfo);
      return;
    }
    Write(buf, n);
    count -= int32_t(n);
  }
}

uint8_t TStream::ReadByte() {
  uint8_t v;
  Read(&v, 1);
  return v;
}

uint16_t TStream::ReadWord() {
  uint8_t b[2];
  Read(b, 2);
  // The bytes 0x34 0x12 give 0x1234.
  return uint16_t(b[0] | b[1] << 8);
}

int32_t TStream::ReadLong() {
  uint8_t b[4];
  Read(b, 4);
  // Widening to unsigned comes first because a high byte of 0x80 or more, shifted by 24, does not
  // fit an int.
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                 uint32_t(b[3]) << 24);
}

TPoint TStream::ReadPoint() {
  TPoint p;
  p.X = ReadInt();
  p.Y = ReadInt();
  return p;
}

TRect TStream::ReadRect() {
  TRect r;
  r.A = ReadPoint();
  r.B = ReadPoint();
  return r;
}

TCharSet TStream::ReadCharSet() {
  uint8_t b[32];
  Read(b, sizeof b);
  TCharSet set;
  // Character c is bit c % 8 of byte c / 8, so 65 is bit 1 of byte 8.
  for (int c = 0; c < 256; ++c)
    if (b[c / 8] & (1 << (c % 8))) set.set(c);
  return set;
}

std::string TStream::ReadStr() {
  uint8_t n = ReadByte();
  std::string s(n, '\0');
  if (n) Read(s.data(), n);
  // A string cut short by an error comes back empty, not padded with zeros.
  if (Status != stOk) s.clear();
  return s;
}

void TStream::WriteWord(uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  Write(b, 2);
}

void TStream::WriteLong(int32_t v) {
  uint32_t u = uint32_t(v);
  uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  Write(b, 4);
}

void TStream::WritePoint(TPoint p) {
  WriteInt(p.X);
  WriteInt(p.Y);
}

void TStream::WriteRect(const TRect& r) {
  WritePoint(r.A);
  WritePoint(r.B);
}

void TStream::WriteCharSet(const TCharSet& set) {
  uint8_t b[32] = {};
  for (int c = 0; c < 256; ++c)
    if (set.test(c)) b[c / 8] |= uint8_t(1 << (c % 8));
  Write(b, sizeof b);
}

void TStream::WriteStr(std::string_view s) {
  // The length is stored in one byte, so longer strings are cut to 255.
  size_t n = std::min<size_t>(s.size(), 255);
  WriteByte(uint8_t(n));
  Write(s.data(), n);
}

std::unique_ptr<TObject> TStream::Get() {
  uint16_t objType = ReadWord();
  // Null can mean a stored null object or a failure; Status tells them apart.
  if (objType == 0 || Status != stOk) return nullptr;
  const TStreamRec* rec = TRegistry::Global().Find(objType);
  if (rec == nullptr || rec->Load == nullptr) {
    Error(stGetError, int16_t(objType));
    return nullptr;
  }
  // Loading an object may call Get again for the objects inside it. The limit on depth turns
  // endless nesting in the data into a read error before the stack runs out.
  if (GetDepth >= MaxObjectNesting) {
    Error(stReadError, 0);
    return nullptr;
  }
  ++GetDepth;
  std::unique_ptr<TObject> obj = rec->Load(*this);
  --GetDepth;
  return obj;
}

void TStream::Put(const TObject* obj) {
  if (obj == nullptr) {
    WriteWord(0);
    return;
  }
  // typeid of the dereferenced object gives its actual class, so a derived object needs a record
  // of its own and is not stored as its base.
  const std::type_info& cls = typeid(*obj);
  const TStreamRec* rec = TRegistry::Global().Find(cls);
  if (rec == nullptr) {
    Error(stPutError, ClassIdentity(cls));
    return;
  }
  if (rec->Store == nullptr) return;
  WriteWord(rec->ObjType);
  rec->Store(*obj, *this);
}

// Writes a peer as its place in Peers->Stored counted from 1, so the third entry is 3. Null, a
// missing list and a view that is not in it all give 0.
void TStream::WritePeer(const TObject* peer) {
  uint16_t k = 0;
  if (peer != nullptr && Peers != nullptr) {
    for (size_t i = 0; i < Peers->Stored.size(); ++i)
      if (Peers->Stored[i] == peer) {
        k = uint16_t(i + 1);
        break;
      }
  }
  WriteWord(k);
}

// Memory stream.

TMemoryStream::TMemoryStream(int32_t limit, int32_t blockSize)
    : BlockSize(std::max<int32_t>(blockSize, 1)) {
  // The limit only reserves memory; the stream may grow past it.
  if (limit > 0) Data.reserve(size_t(limit));
}

void TMemoryStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  if (pos < 0) {
    Error(stReadError, 0);
    return;
  }
  // Seeking past the end extends the stream with zeros, as a file does when
  // written there.
  Pos = pos;
}

void TMemoryStream::Truncate() {
  if (Status != stOk) return;
  if (size_t(Pos) < Data.size()) Data.resize(size_t(Pos));
}

void TMemoryStream::ReadBytes(void* buf, size_t count) {
  // A read that would pass the end fails as a whole and leaves Pos where it was.
  if (size_t(Pos) + count > Data.size()) {
    Error(stReadError, 0);
    return;
  }
  std::memcpy(buf, Data.data() + Pos, count);
  Pos += int32_t(count);
}

void TMemoryStream::WriteBytes(const void* buf, size_t count) {
  size_t end = size_t(Pos) + count;
  // Pos is a signed 32-bit number, so the end must fit one.
  if (end > size_t(INT32_MAX)) {
    Error(stWriteError, 0);
    return;
  }
  if (end > Data.size()) {
    if (end > Data.capacity()) {
      // Rounds up to whole blocks, so an end of 1000 with blocks of 512 asks for 1024, and at
      // least doubles the capacity to keep many small writes from copying the data each time.
      size_t blocks = (end + size_t(BlockSize) - 1) / size_t(BlockSize);
      Data.reserve(std::max(blocks * size_t(BlockSize), Data.capacity() * 2));
    }
    // Growing also fills the gap with zeros if Pos was past the old end.
    Data.resize(end);
  }
  std::memcpy(Data.data() + Pos, buf, count);
  Pos = int32_t(end);
}

// Buffered file stream. The buffer holds a window of the file starting at
// BufStart; when Dirty, its first BufLen bytes are to be written there.

TBufStream::TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize)
    : Buffer(std::max<size_t>(bufSize, 16)) {
  int flags = 0;
  switch (mode) {
    case stCreate:
      flags = O_RDWR | O_CREAT | O_TRUNC;
      break;
    case stOpenRead:
      flags = O_RDONLY;
      break;
    case stOpenWrite:
      flags = O_WRONLY;
      break;
    case stOpen:
      flags = O_RDWR;
      break;
    default:
      Error(stInitError, EINVAL);
      return;
  }
  Fd = ::open(fileName.c_str(), flags | O_CLOEXEC, 0666);
  if (Fd < 0) {
    Error(stInitError, int16_t(errno));
    return;
  }
  struct stat st;
  const bool statted = ::fstat(Fd, &st) == 0;
  // Only regular files are taken, since the buffer relies on reading and writing at given
  // positions, and the size must fit the 32-bit positions.
  if (!statted || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
    Error(stInitError, int16_t(!statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : EFBIG));
    ::close(Fd);
    Fd = -1;
    return;
  }
  FileSize = st.st_size;
}

TBufStream::~TBufStream() {
  if (Fd >= 0) {
    // An error in this last write can no longer be seen by a caller; Flush beforehand shows it in
    // Status.
    FlushBuffer();
    ::close(Fd);
  }
}

bool TBufStream::FlushBuffer() {
  if (!Dirty) return true;
  // Cleared before writing, so a failed flush is not tried again, by the destructor for instance.
  Dirty = false;
  size_t done = 0;
  while (done < BufLen) {
    // pwrite may take fewer bytes than asked, so the loop goes on from done.
    ssize_t n = ::pwrite(Fd, Buffer.data() + done, BufLen - done, off_t(BufStart + int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error(stWriteError, int16_t(n < 0 ? errno : ENOSPC));
      return false;
    }
    done += size_t(n);
  }
  return true;
}

int32_t TBufStream::GetPos() {
  return int32_t(BufStart + int64_t(BufPos));
}

int32_t TBufStream::GetSize() {
  return int32_t(FileSize);
}

void TBufStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  if (pos < 0) {
    Error(stReadError, 0);
    return;
  }
  int64_t rel = int64_t(pos) - BufStart;
  // The place just behind the window counts as inside: with 50 bytes from 100, a seek to 150 keeps
  // the buffer.
  if (rel >= 0 && rel <= int64_t(BufLen)) {
    BufPos = size_t(rel);  // still inside the window
    return;
  }
  if (FlushBuffer()) StartWindow(pos);
}

// Empties the window without writing it, so changed bytes must be flushed first.
void TBufStream::StartWindow(int64_t pos) {
  BufStart = pos;
  BufLen = 0;
  BufPos = 0;
}

void TBufStream::Truncate() {
  if (Status != stOk) return;
  int64_t pos = GetPos();
  // Buffered bytes behind the new end are dropped here instead of being written and cut off again.
  if (Dirty && int64_t(BufStart + int64_t(BufLen)) > pos) BufLen = size_t(pos - BufStart);
  if (!FlushBuffer()) return;
  if (::ftruncate(Fd, off_t(pos)) != 0) {
    Error(stWriteError, int16_t(errno));
    return;
  }
  FileSize = pos;
  StartWindow(pos);
}

void TBufStream::Flush() {
  if (Status != stOk) return;
  // Taken first because StartWindow changes the fields the position is worked out from.
  int64_t pos = GetPos();
  if (FlushBuffer()) StartWindow(pos);
}

bool TBufStream::Sync() {
  Flush();
  if (Status != stOk) return false;
  // Flush only hands the bytes to the system; fsync waits for them to reach the device.
  if (::fsync(Fd) != 0) {
    Error(stWriteError, int16_t(errno));
    return false;
  }
  return true;
}

namespace {
// The first fill after a seek: a few disk blocks.
constexpr size_t minFill = 4096;
}  // namespace

void TBufStream::ReadBytes(void* buf, size_t count) {
  auto* out = static_cast<uint8_t*>(buf);
  while (count > 0) {
    if (BufPos < BufLen) {
      size_t n = std::min(count, BufLen - BufPos);
      std::memcpy(out, Buffer.data() + BufPos, n);
      out += n;
      count -= n;
      BufPos += n;
      continue;
    }
    int64_t pos = GetPos();
    if (!FlushBuffer()) return;
    StartWindow(pos);
    // Reading on where the last fill ended, or the bytes just before where it
    // began (objects read in the reverse of their order in the file).
    const bool forward = pos == FillEnd;
    const bool backward = !forward && pos + int64_t(count) == FillStart;
    // Fills double while reading goes on in one direction, 4096, 8192, 16384 and so on up to the
    // buffer size, and a jump elsewhere drops back to the small fill.
    FillSize = forward || backward ? std::min(FillSize * 2, Buffer.size()) : minFill;
    if (count >= Buffer.size()) {
      // A large read skips the buffer; the window stays empty behind it.
      ssize_t n;
      do n = ::pread(Fd, out, count, off_t(pos));
      while (n < 0 && errno == EINTR);
      if (n <= 0) {
        Error(stReadError, int16_t(n < 0 ? errno : 0));
        return;
      }
      out += n;
      count -= size_t(n);
      StartWindow(pos + n);
      FillStart = pos;
      FillEnd = pos + n;
      continue;
    }
    const size_t want = std::min(std::max(count, FillSize), Buffer.size());
    // A backward fill ends where the request ends, so the bytes before it are ready for the next
    // one. For 100 bytes at 9900 with a fill of 8192, it starts at 1808 and BufPos becomes 8092.
    const int64_t start =
        backward ? std::max<int64_t>(0, pos + int64_t(count) - int64_t(want)) : pos;
    const size_t length = backward ? size_t(pos + int64_t(count) - start) : want;
    ssize_t n;
    do n = ::pread(Fd, Buffer.data(), length, off_t(start));
    while (n < 0 && errno == EINTR);
    // No bytes means the end of the file. A backward fill that stops at or before pos holds
    // nothing of the request, so going on would not advance.
    if (n <= 0 || start + n <= pos) {
      Error(stReadError, int16_t(n < 0 ? errno : 0));
      return;
    }
    BufStart = start;
    BufLen = size_t(n);
    BufPos = size_t(pos - start);
    FillStart = start;
    FillEnd = start + n;
  }
}

void TBufStream::WriteBytes(const void* buf, size_t count) {
  auto* in = static_cast<const uint8_t*>(buf);
  if (int64_t(GetPos()) + int64_t(count) > INT32_MAX) {
    Error(stWriteError, EFBIG);
    return;
  }
  if (!Dirty) {
    // Turn the read window into a write window starting at the current position.
    StartWindow(GetPos());
    Dirty = true;
  }
  while (count > 0) {
    if (BufPos == Buffer.size()) {
      // The buffer is full: write it out and go on with an empty window at the same position.
      int64_t pos = GetPos();
      if (!FlushBuffer()) return;
      StartWindow(pos);
      Dirty = true;
    }
    if (BufPos > BufLen) {
      // A seek forward inside the window left a gap: fill it from the file.
      ssize_t n =
          ::pread(Fd, Buffer.data() + BufLen, BufPos - BufLen, off_t(BufStart + int64_t(BufLen)));
      if (n < 0) n = 0;
      std::memset(Buffer.data() + BufLen + size_t(n), 0, BufPos - BufLen - size_t(n));
      BufLen = BufPos;
    }
    size_t n = std::min(count, Buffer.size() - BufPos);
    std::memcpy(Buffer.data() + BufPos, in, n);
    in += n;
    count -= n;
    BufPos += n;
    BufLen = std::max(BufLen, BufPos);
    // Counts bytes still in the buffer, so GetSize is right before a flush.
    FileSize = std::max<int64_t>(FileSize, BufStart + int64_t(BufLen));
  }
}

}  // namespace tv
