// The resource-file container: objects stored under string keys in one block of
// a stream, with a sorted index of the keys.
//
// Block layout (offsets from the block's base, integers little-endian):
//   0        4   "FBPR"
//   4        4   ResSize: LongInt, bytes from offset 0 to the end of the index
//   8        4   IndexPos: LongInt, offset of the index
//   12       ..  the objects, each a tagged object as the stream's Put writes it;
//                they need not be contiguous nor in key order
//   IndexPos ..  the index: Count, Limit, Delta (Integers), Count entries in
//                ascending key order, then the Duplicates byte (0)
//   ResSize  4   "FBBL", the back link
//   +4       4   LinkSize: LongInt, ResSize + 8; the block's base lies
//                LinkSize - 8 bytes before the back link
// An index entry is Pos (LongInt, offset of the object from the base), Size
// (LongInt, bytes of the object, its ObjType included) and the key as a string
// record. Keys compare byte by byte as unsigned characters, a prefix first.
// A block written here always ends its stream.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resfile/find_block.hpp"
#include "tv/collection.hpp"
#include "tv/stream.hpp"

namespace korm::resfile {

// An index with this many entries or more is damaged.
inline constexpr int MaxIndexCount = 16381;
// Keys that the program's own input fields and Merge produce are at most this long.
inline constexpr size_t MaxKeyLength = 30;

struct TResourceItem {
  int32_t Pos = 0;
  int32_t Size = 0;
  std::string Key;  // at most 255 characters
};

// The index. Entries are owned by the collection; pointers to them stay valid
// until the entry is deleted or renamed.
class TResourceCollection
    : public tv::TSortedCollectionOf<std::unique_ptr<TResourceItem>, std::string_view> {
 public:
  TResourceCollection() : TSortedCollectionOf(0, 8) {}

  // Reads the collection record. A Count of MaxIndexCount or more, or a
  // negative one, is a read error (stReadError, ErrorInfo = Count) and leaves
  // the index empty. A stored index that is not in key order is sorted; of
  // entries with equal keys the first is kept.
  void Load(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  std::string_view KeyOf(const std::unique_ptr<TResourceItem>& item) const override {
    return item->Key;
  }
  int Compare(const std::string_view& a, const std::string_view& b) const override {
    return tv::CompareStrings(a, b);
  }

  // The entry for key, or nullptr.
  TResourceItem* Find(std::string_view key) const;

 protected:
  std::unique_ptr<TResourceItem> GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, const std::unique_ptr<TResourceItem>& item) const override;
};

// Why Init gave no container.
struct TInitFailure {
  int16_t Status = tv::stOk;
  int16_t ErrorInfo = 0;
  std::string Reason;  // what is damaged, in a few words
};

class TResourceFile : public tv::TObject {
 public:
  // Takes ownership of the stream and looks for a block from its current
  // position. Without a block the container is empty (IndexPos 12) and its base
  // is where the search stopped. Any stream error gives nullptr (the stream is
  // disposed) and, when asked for, the reason in failure.
  static std::unique_ptr<TResourceFile> Init(std::unique_ptr<tv::TStream> stream,
                                             TInitFailure* failure = nullptr);
  // Done: Flush, then the stream is disposed.
  ~TResourceFile() override;

  // Writes index, back link and header when the index was changed, and cuts the
  // stream behind the back link.
  void Flush();

  // The object stored under key, or nullptr. A failed read (also an entry that
  // points outside the stream) leaves the stream's status set.
  std::unique_ptr<tv::TObject> Get(std::string_view key);
  // Stores obj under key at IndexPos; a replaced object's bytes stay in the
  // stream until the block is packed. The Put family writes nothing and
  // returns false when the stream already has an error, and sets stWriteError
  // when the index is full.
  bool Put(const tv::TObject* obj, std::string_view key);
  bool PutAs(const tv::TObject* obj, std::string_view key, uint16_t objType);
  // Copies size bytes from the source's current position.
  bool PutRaw(tv::TStream& source, std::string_view key, int32_t size);
  // Stores size bytes from memory (a saved object image).
  bool PutBuffer(const void* buffer, std::string_view key, size_t size);
  // Removes the entry; the object's bytes stay in the stream.
  void Delete(std::string_view key);
  // Gives the entry of oldKey the key newKey and returns it; nullptr (nothing
  // changed) when oldKey is absent or newKey belongs to another entry.
  TResourceItem* Rename(std::string_view oldKey, std::string_view newKey);
  // Overwrites the stored ObjType of the object under key; the index stays as
  // it is. False when the key is absent or its entry does not hold an ObjType
  // inside the stream.
  bool SetObjType(std::string_view key, uint16_t objType);

  // Moves the block to newStream at its current position; with pack the
  // objects are copied contiguously in index order. Returns the old stream.
  // The header and index reach the new stream with the next Flush. Damage met
  // on the way is reported in the new stream's status.
  std::unique_ptr<tv::TStream> SwitchTo(std::unique_ptr<tv::TStream> newStream, bool pack);
  // Writes a complete block into target at its current position and leaves
  // the container on its own stream, which is written to only when the index
  // was changed. The target stays the caller's.
  void WriteCopyTo(tv::TStream& target, bool pack);

  // The index.
  int Count() const { return Index.Count(); }
  const std::string& KeyAt(int i) const { return Index.At(i)->Key; }
  TResourceItem* At(int i) const { return Index.At(i).get(); }
  // Keys are at most 255 characters; a longer one stands for its first 255.
  TResourceItem* Find(std::string_view key) const { return Index.Find(key.substr(0, 255)); }
  // The ObjType stored at the start of the entry's object; nothing when the
  // entry points outside the stream.
  std::optional<uint16_t> StoredType(const TResourceItem& entry);
  // The stored bytes of the entry; nothing when it points outside the stream.
  std::optional<std::vector<uint8_t>> StoredBytes(const TResourceItem& entry);
  // The stored bytes of the entry as a stream of their own, at position 0;
  // null when the entry points outside the stream. An object read from it
  // cannot run past its entry into the objects behind it (Get reads from the
  // container's stream, as objects that keep their stream, such as a
  // TStringList, need).
  std::unique_ptr<tv::TMemoryStream> StoredRecord(const TResourceItem& entry);
  // The entry's object lies inside the stream and has a non-negative size.
  bool EntryInStream(const TResourceItem& entry);

  tv::TStream& Stream() const { return *CurrentStream; }
  // Whether Init found a block (false for a new, empty container).
  bool HasBlock() const { return Found; }

  bool Modified = false;
  int32_t BasePos = 0;
  int32_t IndexPos = 12;
  TResourceCollection Index;

 private:
  explicit TResourceFile(std::unique_ptr<tv::TStream> stream);
  // The entry that a Put for key fills: the existing one or a new one in its
  // sorted place; nullptr when the index is full or the stream is dead.
  TResourceItem* EntryForPut(std::string_view key);
  // The common tail of the Put family: the entry now covers the bytes from its
  // Pos to the stream's current position.
  void FinishPut(TResourceItem* entry);
  void MoveBlock(tv::TStream& to, bool pack);

  std::unique_ptr<tv::TStream> OwnedStream;
  tv::TStream* CurrentStream = nullptr;  // OwnedStream, or a WriteCopyTo target meanwhile
  bool Found = false;
};

}  // namespace korm::resfile
