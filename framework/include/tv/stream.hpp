// Object streams: a byte source/sink with a sticky error state, the primitive
// encodings of stored records, tagged objects and peer references.
//
// Every multi-byte value is little-endian. Byte and Boolean are one byte; Word is
// unsigned 16-bit, Integer signed 16-bit, LongInt signed 32-bit; a Point is X then
// Y as Integers; a TRect is A.X, A.Y, B.X, B.Y. A set of Char is 32 bytes, bit
// (c mod 8) of byte (c div 8) standing for character c. A string record is a
// length byte n followed by n characters; an empty and an absent string are the
// same single 0 byte. A tagged object is its ObjType Word followed by the record
// the class's Store writes; an absent object is the Word 0.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/objects.hpp"

namespace tv {

// Stream status codes. Once Status is non-zero the stream is dead: reads deliver
// zero bytes into their destination and writes are ignored until Reset.
enum : int16_t {
  stOk = 0,
  stError = -1,
  stInitError = -2,   // the file cannot be opened
  stReadError = -3,   // read beyond the end, or a damaged record
  stWriteError = -4,  // the file cannot be written
  stGetError = -5,    // an ObjType without a reader was read; ErrorInfo = the ObjType
  stPutError = -6,    // an object of an unregistered class was written
};

// Open modes of file streams.
enum : uint16_t {
  stCreate = 0x3C00,     // create or truncate, read and write
  stOpenRead = 0x3D00,   // existing file, read only
  stOpenWrite = 0x3D01,  // existing file, write only
  stOpen = 0x3D02,       // existing file, read and write
};

using TCharSet = std::bitset<256>;

// Tagged objects nest (a group's subviews, a collection's items) at most this
// deep in one Get; a deeper record is damaged and would exhaust the stack.
inline constexpr int MaxObjectNesting = 256;

// The context of peer references while one group is read or written. Groups
// nest, so each context links to the one it replaced.
struct TPeerContext {
  // Reading: Fixups[k - 1] holds the places that refer to the k-th stored subview.
  std::vector<std::vector<std::function<void(TObject*)>>> Fixups;
  // Writing: the group's subviews in stored order.
  std::vector<const TObject*> Stored;
  // Objects read while the group loads but not kept by their reader. They may
  // have recorded fix-ups, so they live until the group has resolved them.
  std::vector<std::unique_ptr<TObject>> Strays;
  TPeerContext* Outer = nullptr;
};

class TStream : public TObject {
 public:
  int16_t Status = stOk;
  int16_t ErrorInfo = 0;

  // Records the first error; later ones are ignored while the stream is dead.
  virtual void Error(int16_t code, int16_t info);
  void Reset() {
    Status = stOk;
    ErrorInfo = 0;
  }

  // Raw bytes. A failed or dead read fills the destination with zeros.
  void Read(void* buf, size_t count);
  void Write(const void* buf, size_t count);
  virtual int32_t GetPos() = 0;
  virtual int32_t GetSize() = 0;
  virtual void Seek(int32_t pos) = 0;
  virtual void Truncate() = 0;  // cuts the stream at the current position
  virtual void Flush() {}
  // Copies count bytes from the source's current position to this stream's.
  void CopyFrom(TStream& source, int32_t count);

  // Primitives.
  uint8_t ReadByte();
  bool ReadBool() { return ReadByte() != 0; }
  uint16_t ReadWord();
  int16_t ReadInt() { return int16_t(ReadWord()); }
  int32_t ReadLong();
  TPoint ReadPoint();
  TRect ReadRect();
  TCharSet ReadCharSet();
  std::string ReadStr();  // empty for an absent string

  void WriteByte(uint8_t v) { Write(&v, 1); }
  void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
  void WriteWord(uint16_t v);
  void WriteInt(int16_t v) { WriteWord(uint16_t(v)); }
  void WriteLong(int32_t v);
  void WritePoint(TPoint p);
  void WriteRect(const TRect& r);
  void WriteCharSet(const TCharSet& set);
  void WriteStr(std::string_view s);  // at most 255 characters are written

  // Tagged objects through the type registry. An object nested deeper than
  // MaxObjectNesting reads as stReadError.
  std::unique_ptr<TObject> Get();
  void Put(const TObject* obj);
  // Reads a tagged object that must be a T. Any other object is a damaged
  // record (stReadError) and is dropped; readers drop objects only this way,
  // so that peer references the object recorded never point into freed memory.
  template <class T>
  std::unique_ptr<T> GetAs() {
    std::unique_ptr<TObject> obj = Get();
    if (obj == nullptr) return nullptr;
    if (auto* t = dynamic_cast<T*>(obj.get())) {
      obj.release();
      return std::unique_ptr<T>(t);
    }
    Error(stReadError, 0);
    Drop(std::move(obj));
    return nullptr;
  }
  // Frees an object that was read but is not kept, once it is safe to.
  void Drop(std::unique_ptr<TObject> obj) {
    if (Peers != nullptr) Peers->Strays.push_back(std::move(obj));
  }

  // Peer references: a Word naming a subview of the group being read or written
  // by its 1-based stored position, 0 = none.
  template <class T>
  void ReadPeer(T*& field) {
    field = nullptr;
    uint16_t k = ReadWord();
    if (k != 0 && Peers != nullptr && k <= Peers->Fixups.size())
      Peers->Fixups[k - 1].push_back([&field](TObject* o) { field = dynamic_cast<T*>(o); });
  }
  void WritePeer(const TObject* peer);

  TPeerContext* Peers = nullptr;

 private:
  // How many Gets are under way on this stream.
  int GetDepth = 0;

 protected:
  // Transfer exactly count bytes or call Error; only called while Status is 0.
  virtual void ReadBytes(void* buf, size_t count) = 0;
  virtual void WriteBytes(const void* buf, size_t count) = 0;
};

// Makes a context current for the lifetime of the scope.
class TPeerScope {
 public:
  TPeerScope(TStream& s, TPeerContext& ctx) : S(s), Ctx(ctx) {
    Ctx.Outer = S.Peers;
    S.Peers = &Ctx;
  }
  ~TPeerScope() { S.Peers = Ctx.Outer; }
  TPeerScope(const TPeerScope&) = delete;
  TPeerScope& operator=(const TPeerScope&) = delete;

 private:
  TStream& S;
  TPeerContext& Ctx;
};

// A growable stream in memory.
class TMemoryStream : public TStream {
 public:
  explicit TMemoryStream(int32_t limit = 0, int32_t blockSize = 1024);
  int32_t GetPos() override { return Pos; }
  int32_t GetSize() override { return int32_t(Data.size()); }
  void Seek(int32_t pos) override;
  void Truncate() override;

  const std::vector<uint8_t>& Bytes() const { return Data; }
  void Assign(std::vector<uint8_t> bytes) {
    Data = std::move(bytes);
    Pos = 0;
  }

 protected:
  void ReadBytes(void* buf, size_t count) override;
  void WriteBytes(const void* buf, size_t count) override;

 private:
  std::vector<uint8_t> Data;
  int32_t Pos = 0;
  int32_t BlockSize;
};

// A file stream with a read/write buffer. Opening failures set Status to
// stInitError with ErrorInfo = errno.
class TBufStream : public TStream {
 public:
  TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize = 1024);
  ~TBufStream() override;

  int32_t GetPos() override;
  int32_t GetSize() override;
  void Seek(int32_t pos) override;
  void Truncate() override;
  void Flush() override;  // writes the buffer out (no fsync)
  // Flushes and asks the system to put the data on disk; false on failure.
  bool Sync();
  int Handle() const { return Fd; }

 protected:
  void ReadBytes(void* buf, size_t count) override;
  void WriteBytes(const void* buf, size_t count) override;

 private:
  bool FlushBuffer();
  // An empty window at file position pos (the buffer must be flushed).
  void StartWindow(int64_t pos);
  int Fd = -1;
  std::vector<uint8_t> Buffer;
  int64_t BufStart = 0;  // file position of Buffer[0]
  size_t BufLen = 0;     // valid bytes in Buffer
  size_t BufPos = 0;     // current position inside the buffer
  bool Dirty = false;    // Buffer[0, BufLen) holds unwritten bytes
  int64_t FileSize = 0;  // size of the file including unwritten bytes
  // Reading ahead: a read that goes on where the last fill from the file
  // ended, or that ends where it began (objects read in reverse order),
  // doubles the fill, up to the buffer, in that direction; any other read
  // (after a seek) starts again with a small one, so reading objects out of
  // order costs about their own bytes rather than a buffer each. Reads of a
  // buffer or more go straight to their destination.
  int64_t FillStart = -1;  // file position of the last fill
  int64_t FillEnd = -1;    // file position behind it
  size_t FillSize = 0;     // bytes the next fill in the same direction asks for
};

}  // namespace tv
